#pragma once

#include <string>

namespace test_support {

// "2026/1/1,元日" and "2026/1/12,成人の日" after a header "国民の祝日・休日月日,国民の祝日・休日名称", in
// code page 932 bytes, as the published file comes.
inline const std::string SHIFT_JIS_HOLIDAY_FILE =
    "\x8D\x91\x96\xAF\x82\xCC\x8F\x6A\x93\xFA\x81\x45\x8B\x78\x93\xFA\x8C\x8E\x93\xFA,"
    "\x8D\x91\x96\xAF\x82\xCC\x8F\x6A\x93\xFA\x81\x45\x8B\x78\x93\xFA\x96\xBC\x8F\xCC\r\n"
    "2026/1/1,\x8C\xB3\x93\xFA\r\n"
    "2026/1/12,\x90\xAC\x90\x6C\x82\xCC\x93\xFA\r\n";

}  // namespace test_support

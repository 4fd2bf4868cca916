#pragma once

// The PEM texts of tests/fixtures/tls, compiled in by the build (tls_fixtures.cpp.in).
namespace test_support {

extern const char* const TEST_AUTHORITY_PEM;
extern const char* const SERVER_PEM;
extern const char* const SERVER_KEY_PEM;
extern const char* const SELF_SIGNED_PEM;
extern const char* const SELF_SIGNED_KEY_PEM;

}  // namespace test_support

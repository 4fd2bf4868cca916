#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/handoff/base64.h"
#include "core/handoff/password_store.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/user_registry.h"
#include "support/core/fake_platform.h"

namespace {

// SHA-256 of "secret".
constexpr const char* SECRET_DIGEST = "2bb80d537b1da3e38bd30361aa855686bde0eacd7162fef6a25fe97bf527a25b";
constexpr std::uint32_t FEW_ITERATIONS = 1000;  // keeps the tests fast; the program uses 600,000

TEST(PasswordValues, TheOlderPlainDigestStillVerifies) {
    EXPECT_EQ(core::sha256_hex("secret").value(), SECRET_DIGEST);
    EXPECT_TRUE(core::verify_password("secret", SECRET_DIGEST));
    EXPECT_FALSE(core::verify_password("Secret", SECRET_DIGEST));
    EXPECT_FALSE(core::verify_password("", SECRET_DIGEST));
}

TEST(PasswordValues, AnUpperCaseOrMalformedValueMatchesNoPassword) {
    std::string upper = SECRET_DIGEST;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::string good = core::make_password_value("secret", FEW_ITERATIONS).value();
    for (const std::string& value :
         {upper, std::string(SECRET_DIGEST) + " ", std::string(SECRET_DIGEST).substr(1),
          std::string("secret"), std::string("pbkdf2-sha256$1000$$"),
          std::string("pbkdf2-sha256$0") + good.substr(good.find('$', 14)),
          std::string("pbkdf2-sha256$99999999999") + good.substr(good.find('$', 14)),
          std::string("pbkdf2-sha512") + good.substr(13), good + "$extra",
          std::string("pbkdf2-sha256$1000$!!$!!")}) {
        EXPECT_FALSE(core::verify_password("secret", value)) << value;
    }
}

TEST(PasswordValues, NewValuesAreSaltedAndVerifyTheRightPasswordOnly) {
    const std::string first = core::make_password_value("パスワード", FEW_ITERATIONS).value();
    const std::string second = core::make_password_value("パスワード", FEW_ITERATIONS).value();
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::regex_match(
        first, std::regex(R"(pbkdf2-sha256\$1000\$[A-Za-z0-9+/]{22}==\$[A-Za-z0-9+/]{43}=)")))
        << first;
    EXPECT_TRUE(core::verify_password("パスワード", first));
    EXPECT_TRUE(core::verify_password("パスワード", second));
    EXPECT_FALSE(core::verify_password("パスワー", first));
    EXPECT_FALSE(core::verify_password("", first));
}

TEST(PasswordValues, TheProgramsWriteSixHundredThousandIterations) {
    const std::string value = core::make_password_value("x").value();
    EXPECT_TRUE(value.starts_with("pbkdf2-sha256$600000$")) << value;
    EXPECT_TRUE(core::verify_password("x", value));
}

TEST(PasswordRegistry, LoadsAndSavesTheValue) {
    test_support::FakeUserRegistry registry;
    EXPECT_EQ(core::_load_password_hash_from_registry(registry), "") << "a missing value means no password";
    ASSERT_TRUE(core::_save_password_hash_to_registry(registry, "v1", {}).ok());
    EXPECT_EQ((registry.values[{"Software\\RavikApp", "PasswordHash"}]), "v1");
    EXPECT_EQ(core::_load_password_hash_from_registry(registry), "v1");
    registry.fail = true;
    EXPECT_EQ(core::_load_password_hash_from_registry(registry), "") << "a read failure means no password";
}

TEST(PasswordRegistry, AFailedWriteIsReported) {
    test_support::FakeUserRegistry registry;
    registry.fail = true;
    std::vector<std::string> lines;
    const auto saved = core::_save_password_hash_to_registry(
        registry, "v", [&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(lines, std::vector<std::string>{"Error saving password hash to registry: Access is denied."});
    EXPECT_EQ(saved.error().message,
              "パスワードハッシュの保存に失敗しました。レジストリ書き込み権限を確認してください。\nエラー: "
              "Access is denied.");
}

TEST(PasswordValues, AnOlderValueIsRenewedOnlyForItsRightPassword) {
    const std::string current = core::make_password_value("secret", FEW_ITERATIONS).value();
    const struct {
        const char* what;
        std::string stored;
        const char* password;
        bool renewed;
    } cases[] = {
        {"older form, right password", SECRET_DIGEST, "secret", true},
        {"older form, wrong password", SECRET_DIGEST, "Secret", false},
        {"older form, empty entry", SECRET_DIGEST, "", false},
        {"current form", current, "secret", false},
        {"no password", "", "", false},
        {"malformed", "secret", "secret", false},
    };
    for (const auto& c : cases) {
        const auto renewed = core::renewed_password_value(c.password, c.stored, FEW_ITERATIONS);
        ASSERT_EQ(renewed.has_value(), c.renewed) << c.what;
        if (renewed) {
            EXPECT_TRUE(renewed->starts_with("pbkdf2-sha256$1000$")) << *renewed;
            EXPECT_TRUE(core::verify_password(c.password, *renewed)) << c.what;
            EXPECT_FALSE(core::verify_password("Secret", *renewed)) << c.what;
        }
    }
    EXPECT_TRUE(core::renewed_password_value("secret", SECRET_DIGEST)->starts_with("pbkdf2-sha256$600000$"))
        << "renewed with the programs' own iterations";
}

TEST(PasswordRegistry, ARenewedValueIsStoredAndKeptOrOnFailureBothStayAsTheyWere) {
    test_support::FakeUserRegistry registry;
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = SECRET_DIGEST;
    std::string in_memory = SECRET_DIGEST;
    std::vector<std::string> lines;
    const core::ConsoleSink console = [&](std::string_view line) { lines.emplace_back(line); };

    registry.fail = true;
    EXPECT_FALSE(core::store_renewed_password_value(registry, in_memory, "renewed", console));
    registry.fail = false;
    EXPECT_EQ(in_memory, SECRET_DIGEST);
    EXPECT_EQ(core::_load_password_hash_from_registry(registry), SECRET_DIGEST);
    EXPECT_EQ(lines, std::vector<std::string>{"Error saving password hash to registry: Access is denied."});

    EXPECT_TRUE(core::store_renewed_password_value(registry, in_memory, "renewed", console));
    EXPECT_EQ(in_memory, "renewed");
    EXPECT_EQ(core::_load_password_hash_from_registry(registry), "renewed");
    EXPECT_EQ(lines.size(), 1u);
}

TEST(ConstantTimeEquals, EveryDifferingPositionAndLengthCounts) {
    using namespace std::string_literals;
    const std::string digest = SECRET_DIGEST;
    const struct {
        const char* what;
        std::string a;
        std::string b;
        bool equal;
    } cases[] = {
        {"the same", digest, digest, true},
        {"both empty", "", "", true},
        {"differing at the start", digest, "3" + digest.substr(1), false},
        {"differing in the middle", digest, digest.substr(0, 31) + "0" + digest.substr(32), false},
        {"differing at the end", digest, digest.substr(0, 63) + "c", false},
        {"differing at the start and end", digest, "3" + digest.substr(1, 62) + "c", false},
        {"differing in the top bit only", "abc", "ab\xE3", false},
        {"one shorter", digest, digest.substr(0, 63), false},
        {"one longer", digest, digest + "b", false},
        {"empty against a value", "", digest, false},
        {"a value against empty", digest, "", false},
        {"an embedded zero byte", "ab\0d"s, "ab\0c"s, false},
        {"a zero byte against none", "abc\0"s, "abc", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::constant_time_equals(c.a, c.b), c.equal) << c.what;
        EXPECT_EQ(core::constant_time_equals(c.b, c.a), c.equal) << c.what << " (swapped)";
    }
}

TEST(PasswordValues, AStoredDigestChangedAnywhereMatchesNoLonger) {
    const auto older_changed_at = [](std::size_t index) {
        std::string value = SECRET_DIGEST;
        value[index] = value[index] == '0' ? '1' : '0';
        return value;
    };
    const std::string current = core::make_password_value("secret", FEW_ITERATIONS).value();
    const std::size_t digest_start = current.rfind('$') + 1;  // the digest is the last field
    const auto current_changed_at = [&](std::size_t byte) {
        auto digest = core::base64_decode(current.substr(digest_start)).value();
        digest[byte] ^= 0x01;
        return current.substr(0, digest_start) + core::base64_encode(digest);
    };
    ASSERT_TRUE(core::verify_password("secret", current));
    for (const std::string& stored :
         {older_changed_at(0), older_changed_at(32), older_changed_at(63), current_changed_at(0),
          current_changed_at(16), current_changed_at(31)}) {
        EXPECT_FALSE(core::verify_password("secret", stored)) << stored;
    }
}

TEST(Base64, EncodesAndDecodes) {
    const std::vector<std::uint8_t> bytes = {0xfb, 0xff, 0x00, 0x10, 0x83};
    EXPECT_EQ(core::base64_encode(bytes), "+/8AEIM=");
    EXPECT_EQ(core::base64url_encode_unpadded(bytes), "-_8AEIM");
    EXPECT_EQ(core::base64_decode("+/8AEIM="), bytes);
    EXPECT_EQ(core::base64_decode("Zg=="), (std::vector<std::uint8_t>{'f'}));
    EXPECT_EQ(core::base64_decode("Zg="), std::nullopt);
    EXPECT_EQ(core::base64_decode("Z!=="), std::nullopt);
    EXPECT_EQ(core::base64_encode({}), "");
}

}  // namespace

namespace {

// Runs only where RAVIK_REGISTRY_CHECK names a file (the Windows test run under Wine, in a prefix that is
// thrown away): saves a password value to the user's own registry and writes the value to that file, so
// that the system's `reg query` can be compared with it.
TEST(PasswordStoreSystemRegistry, ASavedValueIsReadBack) {
    const auto file = platform::system_environment().get("RAVIK_REGISTRY_CHECK");
    if (!file) {
        GTEST_SKIP() << "writes to the user's real registry only when RAVIK_REGISTRY_CHECK is set";
    }
    auto& registry = platform::system_user_registry();
    const std::string value = core::make_password_value("パスワード", FEW_ITERATIONS).value();
    ASSERT_TRUE(core::_save_password_hash_to_registry(registry, value, {}).ok());
    EXPECT_EQ(core::_load_password_hash_from_registry(registry), value);
    EXPECT_TRUE(core::verify_password("パスワード", core::_load_password_hash_from_registry(registry)));
    EXPECT_TRUE(platform::write_file(platform::path_from_utf8(*file), value).ok());
}

}  // namespace

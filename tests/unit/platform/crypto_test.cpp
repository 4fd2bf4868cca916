#include <gtest/gtest.h>

#include "platform/crypto.h"

namespace {

std::string hex(const std::uint8_t* data, std::size_t size) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += DIGITS[data[i] >> 4];
        text += DIGITS[data[i] & 0x0f];
    }
    return text;
}

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Sha256Test, KnownVectors) {
    struct Case {
        std::string input;
        std::string digest;
    };
    // FIPS 180-2 examples and the digest of the empty message.
    const std::vector<Case> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        const auto digest = platform::sha256(c.input).value();
        EXPECT_EQ(hex(digest.data(), digest.size()), c.digest) << c.input.substr(0, 60);
    }
}

TEST(Sha256Test, NulBytesAreHashed) {
    const auto with_nul = platform::sha256(std::string_view("a\0b", 3)).value();
    const auto without = platform::sha256("ab").value();
    EXPECT_NE(with_nul, without);
}

TEST(Pbkdf2Sha256Test, KnownVectors) {
    struct Case {
        std::string password;
        std::string salt;
        std::uint32_t iterations;
        std::size_t length;
        std::string key;
    };
    const std::vector<Case> cases = {
        // RFC 7914, section 11.
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        // The RFC 6070 inputs with HMAC-SHA-256, as widely published.
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "89b69d0516f829893c696226650a8687"},
    };
    for (const auto& c : cases) {
        const auto key = platform::pbkdf2_sha256(c.password, bytes(c.salt), c.iterations, c.length).value();
        EXPECT_EQ(hex(key.data(), key.size()), c.key) << c.password << " / " << c.iterations;
    }
}

TEST(Pbkdf2Sha256Test, EmptyPasswordAndSaltAreAccepted) {
    const auto key = platform::pbkdf2_sha256("", {}, 2, 32).value();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_NE(key, platform::pbkdf2_sha256("", {}, 1, 32).value());
}

TEST(Pbkdf2Sha256Test, ZeroLengthGivesNoBytes) {
    EXPECT_TRUE(platform::pbkdf2_sha256("p", bytes("s"), 1, 0).value().empty());
}

TEST(Pbkdf2Sha256Test, ZeroIterationsAreRefused) {
    const auto key = platform::pbkdf2_sha256("p", bytes("s"), 0, 32);
    ASSERT_FALSE(key.ok());
    EXPECT_EQ(key.error().text, "PBKDF2 needs at least one iteration");
}

TEST(StrongRandomBytesTest, GivesTheRequestedCount) {
    for (std::size_t count : {0u, 1u, 16u, 32u, 1000u}) {
        EXPECT_EQ(platform::strong_random_bytes(count).value().size(), count);
    }
}

TEST(StrongRandomBytesTest, TwoDrawsDiffer) {
    // 2^-256 chance of a false failure.
    EXPECT_NE(platform::strong_random_bytes(32).value(), platform::strong_random_bytes(32).value());
}

TEST(StrongRandomBytesTest, BytesAreNotAllTheSame) {
    const auto draw = platform::strong_random_bytes(1000).value();
    const auto first = draw.front();
    EXPECT_FALSE(std::all_of(draw.begin(), draw.end(), [first](std::uint8_t b) { return b == first; }));
}

}  // namespace

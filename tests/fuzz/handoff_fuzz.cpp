// The readers of the hand-off files: the unlock token file the monitor writes for the settings program, and
// the resume flag the settings program leaves for the monitor.
//
// Input: the token given on the command line, a NUL byte, the token file's content, a NUL byte, the resume
// flag's content.
//
// Properties: nothing throws; a token is accepted only when the file's JSON object holds that very token
// and, where "created_at" is a JSON number, exactly when it lies 0 to 120 seconds before now; the file is
// gone after any reading with a token and accepts nothing a second time; the command-line check gives the
// same answer; a file the writer made accepts its own token within its lifetime and not after it; a resume
// flag counts once whatever it holds.

#include <nlohmann/json.hpp>

#include "core/common/json_input.h"
#include "core/handoff/handoff.h"
#include "fuzz_support.h"

namespace {

constexpr double NOW = 1'717'000'000.0;

// What the token file's JSON says, as far as the harness can tell on its own.
struct Expectation {
    bool same_token = false;
    std::optional<bool> in_lifetime;  // known when created_at is missing or a JSON number
};

Expectation expect(std::string_view content, const std::string& token) {
    Expectation expectation;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(content);
    } catch (const nlohmann::json::exception&) {
        return expectation;
    }
    if (!document.is_object()) {
        return expectation;
    }
    const auto stored = document.find("token");
    expectation.same_token = stored != document.end() && stored->is_string() && *stored == token;
    const auto created = document.find("created_at");
    if (created == document.end() || created->is_number()) {
        const double created_at = created == document.end() ? 0.0 : created->get<double>();
        const double age = NOW - created_at;
        expectation.in_lifetime = age >= 0.0 && age <= core::UNLOCK_AUTH_TOKEN_TTL_SECONDS;
    }
    return expectation;
}

void check_token_file(const std::string& token, std::string_view content) {
    const auto file = fuzz::scratch_folder() / "ravik_unlock_auth.json";
    fuzz::write_bytes(file, content);
    const bool accepted = core::consume_unlock_auth_token(file, token, NOW);
    if (token.empty()) {
        fuzz::check(!accepted, "an empty token is never accepted");
        fuzz::check(std::filesystem::exists(file), "an empty token leaves the file alone");
        return;
    }
    fuzz::check(!std::filesystem::exists(file), "the token file is gone after it was read");
    fuzz::check(!core::consume_unlock_auth_token(file, token, NOW), "a token is accepted once at most");

    // The nesting limit refuses what the harness's parser might still take: judge only texts it reads.
    if (!core::json_nests_deeper_than(content, core::JSON_MAX_NESTING_DEPTH)) {
        const Expectation expectation = expect(content, token);
        if (accepted) {
            fuzz::check(expectation.same_token, "an accepted token is the file's token");
        }
        if (expectation.same_token && expectation.in_lifetime) {
            fuzz::check(accepted == *expectation.in_lifetime,
                        "the file's own token is accepted exactly within its lifetime");
        }
    }

    fuzz::write_bytes(file, content);
    const bool from_command_line =
        core::accept_unlock_from_command_line({"Mirevane", std::string(core::FROM_RAVIK_UNLOCK_OPTION),
                                               std::string(core::UNLOCK_TOKEN_OPTION), token},
                                              file, NOW);
    fuzz::check(from_command_line == accepted, "the command-line check gives the same answer");
}

// The writer's file read back, at an age taken from the input.
void check_written_token(std::string_view input) {
    const auto file = fuzz::scratch_folder() / "written_unlock_auth.json";
    const double age = static_cast<double>(input.size() % 250) - 5.0;  // -5 .. 244 seconds
    const auto token = core::create_unlock_auth_token(file, NOW - age);
    fuzz::check(static_cast<bool>(token), "the token file can be written");
    const bool accepted = core::consume_unlock_auth_token(file, token.value(), NOW);
    fuzz::check(accepted == (age >= 0.0 && age <= core::UNLOCK_AUTH_TOKEN_TTL_SECONDS),
                "the writer's token is accepted exactly within its lifetime");
}

void check_resume_flag(std::string_view content) {
    const auto flag = fuzz::scratch_folder() / "ravik_resume_now.flag";
    fuzz::write_bytes(flag, content);
    fuzz::check(core::consume_resume_request(flag), "a resume flag is a request whatever it holds");
    fuzz::check(!core::consume_resume_request(flag), "a resume flag counts once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_input(fuzz::as_text(data, size), 3);
    fuzz::guard("the hand-off files' readers", [&] {
        check_token_file(std::string(parts[0]), parts[1]);
        check_written_token(parts[0]);
        check_resume_flag(parts[2]);
    });
    return 0;
}

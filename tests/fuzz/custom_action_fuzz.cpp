// The custom lock action's text: the expansion of environment references and of a leading ~ in the target
// and arguments before they go to the shell, and the one-line summary the basic tab shows.
//
// Input: the target, a NUL byte, the arguments.
//
// Properties: nothing throws; an expansion never grows without bound: each reference takes at least two
// bytes of the text and gives at most the longest value, so the result is at most
// `size + (size / 2) × longest value` bytes (values that refer to themselves are not expanded again); with no
// variables set the result is never longer than the text, and a text without "%" and "$" stays as it is; a
// leading ~ adds at most the home folder; the shell request is refused exactly when the target expands to
// nothing, and names its arguments only when there are some; the summary holds at most 58 characters after
// its prefix, starts with that prefix, and is well-formed UTF-8 when its input is.

#include "core/actions/action_runner.h"
#include "core/common/text.h"
#include "core/settings/custom_action_text.h"
#include "fuzz_support.h"
#include "support/core/fake_environment.h"

namespace {

const std::string HOME = "/home/taro";
const std::string LONGEST_VALUE(200, 'x');

const test_support::FakeEnvironment& environment() {
    static const test_support::FakeEnvironment values({
        {"HOME", HOME},
        {"USER", "taro"},
        {"WINDIR", "C:\\Windows"},
        {"Empty", ""},
        {"TOOL-DIR", "D:\\tools"},
        {"LOOP", "%LOOP%${LOOP}$LOOP ~"},
        {"LONG", LONGEST_VALUE},
    });
    return values;
}

void check_expansion(std::string_view text) {
    const std::size_t bound = text.size() + (text.size() / 2) * LONGEST_VALUE.size();
    const std::string expanded = core::expand_environment_variables(text, environment());
    fuzz::check(expanded.size() <= bound,
                "an expansion stays within size + (size / 2) × the longest value (" +
                    std::to_string(expanded.size()) + " > " + std::to_string(bound) + ")");

    static const test_support::FakeEnvironment nothing_set;
    const std::string plain = core::expand_environment_variables(text, nothing_set);
    fuzz::check(plain.size() <= text.size(), "with no variables set an expansion never grows");
    if (text.find_first_of("%$") == std::string_view::npos) {
        fuzz::check_equal(plain, text, "a text without references stays as it is");
        fuzz::check_equal(expanded, text, "a text without references stays as it is");
    }

    const std::string home = core::expand_user_home(text, environment());
    fuzz::check(home.size() <= text.size() + HOME.size(), "a leading ~ adds at most the home folder");
    if (!text.starts_with('~')) {
        fuzz::check_equal(home, text, "a text without a leading ~ stays as it is");
    }
}

void check_request(std::string_view target, std::string_view arguments) {
    const auto request = core::prepare_custom_action(target, arguments, environment());
    const std::string_view bare = core::bare_custom_target(target);
    const std::string file =
        core::expand_environment_variables(core::expand_user_home(bare, environment()), environment());
    fuzz::check(static_cast<bool>(request) == !file.empty(),
                "the request is refused exactly when the target expands to nothing");
    if (!request) {
        return;
    }
    fuzz::check_equal(request.value().file, file, "the request's file is the expanded target");
    const auto& parameters = request.value().parameters;
    fuzz::check(!parameters || !parameters->empty(), "a request names arguments only when there are some");
}

void check_summary(std::string_view target, std::string_view arguments) {
    static const std::string prefix = "設定：";
    const std::string summary = core::custom_action_summary_text(target, arguments);
    if (core::trim_white_space(target).empty()) {
        fuzz::check_equal(summary, "実行するファイルまたはコマンドが未設定です",
                          "no target gives its own text");
        return;
    }
    fuzz::check(summary.starts_with(prefix), "the summary starts with its prefix");
    if (core::is_valid_utf8(target) && core::is_valid_utf8(arguments)) {
        fuzz::check(core::is_valid_utf8(summary), "the summary of UTF-8 text is UTF-8");
        fuzz::check(core::count_characters(summary) <= core::count_characters(prefix) + 58,
                    "the summary holds at most 58 characters after its prefix");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_input(fuzz::as_text(data, size), 2);
    fuzz::guard("the custom action's text", [&] {
        check_expansion(parts[0]);
        check_expansion(parts[1]);
        check_request(parts[0], parts[1]);
        check_summary(parts[0], parts[1]);
    });
    return 0;
}

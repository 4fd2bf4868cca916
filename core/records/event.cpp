#include "core/records/event.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/records/record_time.h"

namespace core {
namespace {

constexpr std::string_view FROM = "from";
constexpr std::string_view TO = "to";
constexpr std::string_view WHERE = "where";
constexpr std::string_view LABEL = "label";
constexpr std::string_view SECONDS = "seconds";

// Each kind with the details it needs.
struct KindDetails {
    std::string_view kind;
    std::span<const std::string_view> keys;
};

constexpr std::array<std::string_view, 2> FROM_TO = {FROM, TO};
constexpr std::array<std::string_view, 1> FROM_ONLY = {FROM};
constexpr std::array<std::string_view, 1> WHERE_ONLY = {WHERE};
constexpr std::array<std::string_view, 1> LABEL_ONLY = {LABEL};
constexpr std::array<std::string_view, 1> SECONDS_ONLY = {SECONDS};

constexpr std::array<KindDetails, 10> KINDS = {{
    {event_kind::MONITOR_STARTED, {}},
    {event_kind::MONITOR_STOPPED, {}},
    {event_kind::MONITOR_ENDED_IN_SESSION, FROM_TO},
    {event_kind::MONITOR_ENDED_UNCLEAN, FROM_ONLY},
    {event_kind::WRONG_PASSWORD, WHERE_ONLY},
    {event_kind::OVERRIDE_GRANTED, LABEL_ONLY},
    {event_kind::SETTINGS_SAVED, {}},
    {event_kind::TIME_SKIP, SECONDS_ONLY},
    {event_kind::GUARD_RESTORED, {}},
    {event_kind::RECORDS_CLEARED, {}},
}};

const KindDetails* details_of_kind(std::string_view kind) {
    const auto found = std::find_if(KINDS.begin(), KINDS.end(),
                                    [&](const KindDetails& known) { return known.kind == kind; });
    return found == KINDS.end() ? nullptr : &*found;
}

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& values, std::string_view value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A decimal integer of at most 19 digits, with a minus sign when negative.
bool whole_seconds_text(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool valid_detail(std::string_view key, const std::string& value) {
    if (key == FROM || key == TO) {
        return parse_record_time(value).has_value();
    }
    if (key == WHERE) {
        return one_of(PASSWORD_PLACES, value);
    }
    if (key == LABEL) {
        return one_of(OVERRIDE_LABELS, value);
    }
    return key == SECONDS && whole_seconds_text(value);
}

// The detail's value (valid events have every key their kind needs).
std::string detail_of(const Event& event, std::string_view key) {
    const auto value = event.detail.find(std::string(key));
    return value == event.detail.end() ? std::string() : value->second;
}

std::string time_detail_text(const Event& event, std::string_view key) {
    const auto moment = parse_record_time(detail_of(event, key));
    return moment ? short_time_text(*moment) : std::string();
}

Event make_event(LocalDateTime now, std::string_view kind, std::map<std::string, std::string> detail = {}) {
    return Event{.at = whole_second(now), .kind = std::string(kind), .detail = std::move(detail)};
}

}  // namespace

bool is_valid_event(const Event& event) {
    const KindDetails* kind = details_of_kind(event.kind);
    if (kind == nullptr || !parse_record_time(format_record_time(event.at))) {
        return false;
    }
    return std::all_of(kind->keys.begin(), kind->keys.end(), [&](std::string_view key) {
        const auto value = event.detail.find(std::string(key));
        return value != event.detail.end() && valid_detail(key, value->second);
    });
}

Event recorded_form(const Event& event) {
    Event recorded = make_event(event.at, event.kind);
    if (const KindDetails* kind = details_of_kind(event.kind)) {
        for (const std::string_view key : kind->keys) {
            recorded.detail.emplace(std::string(key), detail_of(event, key));
        }
    }
    return recorded;
}

std::string short_time_text(LocalDateTime moment) {
    const LocalDate date = date_of(moment);
    const int minutes = minute_of_day(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u %02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), minutes / 60, minutes % 60);
    return text;
}

std::string event_text(const Event& event) {
    const std::string_view kind = event.kind;
    if (kind == event_kind::MONITOR_STARTED) {
        return "監視を開始しました";
    }
    if (kind == event_kind::MONITOR_STOPPED) {
        return "監視を終了しました（ログオフ・シャットダウン）";
    }
    if (kind == event_kind::MONITOR_ENDED_IN_SESSION) {
        return "監視が停止されていました（" + time_detail_text(event, FROM) + "〜" +
               time_detail_text(event, TO) + "）";
    }
    if (kind == event_kind::MONITOR_ENDED_UNCLEAN) {
        return "前回の監視は正常に終了しませんでした（最後の確認: " + time_detail_text(event, FROM) + "）";
    }
    if (kind == event_kind::WRONG_PASSWORD) {
        return "管理者パスワードが違いました（" + detail_of(event, WHERE) + "）";
    }
    if (kind == event_kind::OVERRIDE_GRANTED) {
        return "時間延長: " + detail_of(event, LABEL);
    }
    if (kind == event_kind::SETTINGS_SAVED) {
        return "設定が保存されました";
    }
    if (kind == event_kind::TIME_SKIP) {
        return "時刻の変更を検出しました（" + detail_of(event, SECONDS) + "秒）";
    }
    if (kind == event_kind::GUARD_RESTORED) {
        return "見張りの設定が消されていたため、元に戻しました";
    }
    if (kind == event_kind::RECORDS_CLEARED) {
        return "記録が消去されました";
    }
    return event.kind;
}

Event monitor_started_event(LocalDateTime now) {
    return make_event(now, event_kind::MONITOR_STARTED);
}

Event monitor_stopped_event(LocalDateTime now) {
    return make_event(now, event_kind::MONITOR_STOPPED);
}

Event monitor_ended_in_session_event(LocalDateTime now, LocalDateTime last_alive, LocalDateTime found_gone) {
    return make_event(now, event_kind::MONITOR_ENDED_IN_SESSION,
                      {{std::string(FROM), format_record_time(last_alive)},
                       {std::string(TO), format_record_time(found_gone)}});
}

Event monitor_ended_unclean_event(LocalDateTime now, LocalDateTime last_alive) {
    return make_event(now, event_kind::MONITOR_ENDED_UNCLEAN,
                      {{std::string(FROM), format_record_time(last_alive)}});
}

Event wrong_password_event(LocalDateTime now, std::string_view where) {
    return make_event(now, event_kind::WRONG_PASSWORD, {{std::string(WHERE), std::string(where)}});
}

Event override_granted_event(LocalDateTime now, std::string_view label) {
    return make_event(now, event_kind::OVERRIDE_GRANTED, {{std::string(LABEL), std::string(label)}});
}

Event settings_saved_event(LocalDateTime now) {
    return make_event(now, event_kind::SETTINGS_SAVED);
}

Event time_skip_event(LocalDateTime now, std::int64_t seconds) {
    return make_event(now, event_kind::TIME_SKIP, {{std::string(SECONDS), std::to_string(seconds)}});
}

Event guard_restored_event(LocalDateTime now) {
    return make_event(now, event_kind::GUARD_RESTORED);
}

Event records_cleared_event(LocalDateTime now) {
    return make_event(now, event_kind::RECORDS_CLEARED);
}

}  // namespace core

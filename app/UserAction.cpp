/*
 * Parses action words into UserAction values, checks slider targets against Form1's slider ranges,
 * and performs actions by clicking the form's buttons, repainting its window or dragging a slider.
 * Parsing needs no window, but checking and performing read Form1, so the form must already exist.
 */
#include "UserAction.h"

#include <QWidget>
#include <utility>

#include "platform/components/Exception.h"
#include "text/QuotedArgument.h"
#include "Unit1.h"
#include "text/WholeNumber.h"

namespace vantrel::app {
namespace {

constexpr std::string_view WavePrefix = "wave=", WindPrefix = "wind=";

bool isSlider(UserAction::Kind kind) { return kind == UserAction::Kind::Wave || kind == UserAction::Kind::Wind; }

platform::TTrackBar& sliderOf(UserAction::Kind kind) {
    return kind == UserAction::Kind::Wave ? *Form1->TrackBarWaveHeight : *Form1->TrackBarWindDirection;
}

}  // namespace

Result<UserAction> ParseUserAction(std::string_view word) {
    using Kind = UserAction::Kind;
    const std::string text(word);
    if (word == "beach") return UserAction{Kind::Beach, {}, text};
    if (word == "clear") return UserAction{Kind::Clear, {}, text};
    if (word == "expose") return UserAction{Kind::Expose, {}, text};
    for (const auto& [prefix, kind] : {std::pair{WavePrefix, Kind::Wave}, std::pair{WindPrefix, Kind::Wind}})
        if (word.starts_with(prefix)) return UserAction{kind, text::ParseWholeNumber(word.substr(prefix.size())), text};
    return Unexpected("unknown action " + text::QuotedArgument(word) + ": expected " + std::string(UserActionWords));
}

Result<void> CheckUserAction(const UserAction& a) {
    if (!isSlider(a.kind)) return {};
    const platform::TTrackBar& bar = sliderOf(a.kind);
    // The range is inclusive: with Min 1 and Max 30, wave=30 passes, while wave=31 or a missing
    // value is refused.
    if (a.value && *a.value >= bar.Min() && *a.value <= bar.Max()) return {};
    const std::string_view prefix = a.kind == UserAction::Kind::Wave ? WavePrefix : WindPrefix;
    return Unexpected("action " + text::QuotedArgument(a.text) + ": " + std::string(prefix) +
                      " takes a whole number from " + std::to_string(bar.Min()) + " to " + std::to_string(bar.Max()));
}

void Perform(const UserAction& a) {
    // Checked again here so that callers who skipped CheckUserAction still get the same one-line
    // refusal, raised as an exception.
    if (const Result<void> checked = CheckUserAction(a); !checked) throw platform::Exception(checked.error());
    switch (a.kind) {
        case UserAction::Kind::Beach: Form1->ButtonPlotBeachAngles->Click(); break;
        case UserAction::Kind::Clear: Form1->ButtonClear->Click(); break;
        case UserAction::Kind::Expose: Form1->Window()->repaint(); break;
        case UserAction::Kind::Wave:
        // value is present here because the check above passed.
        case UserAction::Kind::Wind: sliderOf(a.kind).DragTo(*a.value); break;
    }
}

}  // namespace vantrel::app

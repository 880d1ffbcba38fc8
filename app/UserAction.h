// The user actions that scripts drive the main window with, one word each:
//   beach    click "Beach and Angles"
//   clear    click "Clear"
//   expose   the window system asks for a full repaint
//   wave=N   drag the wave-height slider to N and release it
//   wind=D   drag the wind-direction slider to D and release it
// A slider action's handler therefore runs twice, as it does for a user. The
// replay tool, the window tests and the soak all perform them through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/Result.h"

namespace vantrel::app {

struct UserAction {
    enum class Kind { Beach, Clear, Expose, Wave, Wind };
    Kind kind = Kind::Beach;
    std::optional<int> value;  // a slider's target, when the text after '=' is a whole number
    std::string text;          // the word as written
};

// The words, for usage texts and error lines.
inline constexpr std::string_view UserActionWords = "beach, clear, expose, wave=N or wind=D";

// The action a word names, or the line that says it names none:
// `unknown action "WORD": expected beach, ...`.
Result<UserAction> ParseUserAction(std::string_view word);

// Whether the main window can perform the action, or why not: a slider
// target that is not a whole number within the slider's own range (as its
// stored layout sets it).
Result<void> CheckUserAction(const UserAction& action);

// Performs the action on Form1 as a user would; an action CheckUserAction
// refuses raises the framework's exception with its line.
void Perform(const UserAction& action);

}  // namespace vantrel::app

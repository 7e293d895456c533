#pragma once
// Turns the text of a layout file into a LayoutDefinition, checking it against the format of
// docs/layouts.md: JSON syntax, known kinds, known fields, the type and range of every value and
// the fields a kind requires. Pictures are not looked at here; the builder checks that they exist.
#include "engine/ui/LayoutDefinition.h"

#include <memory>
#include <string>

namespace engine::ui {

struct LayoutParseResult
{
    /// Null when the text is not a valid layout.
    std::unique_ptr<LayoutDefinition> layout;
    /// One line: the file name, where in the tree, and the fault. Empty on success.
    std::string error;
};

/// `fileName` only names the file in the error line. Stops at the first fault.
[[nodiscard]] LayoutParseResult parseLayout(const std::string& text, const std::string& fileName);

} // namespace engine::ui

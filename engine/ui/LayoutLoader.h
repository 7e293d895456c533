#pragma once
// Makes widget trees from layout files (format: docs/layouts.md).
//
// Every failure — a file that cannot be read, text that breaks the format, a picture that cannot be
// loaded — gives null and one log line naming the file, the place in the tree and the fault.
//
// Usage:
//     engine::ui::Widget* root = engine::ui::loadLayout("ui/Loading.csb");
//     if (root == nullptr) return false;
//     addChild(root);
#include "engine/ui/LayoutDefinition.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine::ui {

/// The root widget of the layout file (autoreleased, without a parent), or null. The pictures
/// it names that are not loaded yet are decoded on the picture workers side by side
/// (TextureCache::prefetchImage); a picture whose pixels prove unreadable is logged and not drawn.
Widget* loadLayout(const std::string& fileName);

/// Starts loading the pictures the layout file names, decoded off the main thread
/// (TextureCache::prefetchImage), ahead of a `loadLayout` of it.
void prefetchLayoutPictures(const std::string& fileName);

/// The checked definition of the layout file, or null.
std::unique_ptr<LayoutDefinition> readLayoutFile(const std::string& fileName);

/// The widget tree of a definition (autoreleased), or null; `fileName` names it in the log line.
Widget* buildLayout(const LayoutDefinition& layout, const std::string& fileName);

} // namespace engine::ui

// Feeds arbitrary texts to the layout reader and builds every layout it accepts into widgets, as
// the screens do when they open.
#include "engine/base/Ref.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::ui::LayoutParseResult parsed = engine::ui::parseLayout(text, "ui/Fuzz.csb");
    if (!parsed.layout == parsed.error.empty()) {
        __builtin_trap(); // a layout comes with no error, a refusal with one
    }
    if (parsed.layout) {
        if (engine::ui::Widget* root = engine::ui::buildLayout(*parsed.layout, "ui/Fuzz.csb")) {
            (void)root->findWidget("Button_Back");
            (void)root->getContentSize();
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}

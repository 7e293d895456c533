#pragma once
// The shared sprite sheets: the loading scene adds them step by step, and runs (with the dialogs
// shown over a run) draw them. While no run is open their pictures rest: the frames stay in the
// sprite-frame cache, the pixels are not in memory (some 90 MB of effects the menus never draw).
// A run wakes them as it is made, so they are decoded off the main thread while it begins; the
// buffs' edges wait until a prop or a special ball of their buff comes into play.
#include <string>
#include <vector>

struct SharedSheets
{
    /// Sheets the loading scene adds at one value of its step counter.
    struct Step
    {
        int step;
        std::vector<std::string> sheets;
    };
    /// The sheets by loading step, in the order they are added.
    static const std::vector<Step>& byStep();

    /// Every sheet's picture at rest; a sheet not added yet is then added without decoding it.
    static void restPictures();
    /// The pictures a run draws from its start decoded ahead of their first draw; the buffs'
    /// edge sheets stay at rest for the buff layer to wake (UIGameBuff::expectProp).
    static void wakePictures();
    /// Whether only a buff draws the sheet (the mad and coin-double edges).
    static bool isBuffSheet(const std::string& sheet);
};

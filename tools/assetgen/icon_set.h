#pragma once

#include <string>
#include <vector>

#include "picture.h"

// The program's icon for a desktop's menus: the blue dragon's medallion, as PNGs at the
// sizes desktops look for and as one scalable SVG, laid out as an icon theme's folders
// ("hicolor/48x48/apps/NAME.png", "hicolor/scalable/apps/NAME.svg").
class IconSet {
public:
    static const std::vector<int>& sizes();
    // Writes every size under `dir`; false with the reason in `error`.
    static bool write(const std::string& dir, const std::string& name, std::string& error);

private:
    static Paint look();
    static std::string svg(const Paint& paint, int size);
};

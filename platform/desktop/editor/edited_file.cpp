/*
 * Chooses the path of the edited level file without checking that the file exists.
 */
#include "platform/desktop/editor/edited_file.h"

#include "platform/desktop/launch_options.h"

namespace desktop {

std::string editedLevelFile(const LaunchOptions& options) {
    if (!options.levelFile.empty()) return options.levelFile;
    return options.resourceDir + "/level_data.xml";
}

}  // namespace desktop

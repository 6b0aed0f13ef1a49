/*
 * Empties the registry: resets all three address planes and every button table to null, and clears
 * the point-label lists.
 */
#include "ui/control_registry.h"

namespace cantovox {

void ControlRegistry::clear() {
    control_ = {};
    pane_ = {};
    band_ = {};
    pageTabs = {};
    effectButtons = {};
    hintButtons = {};
    sceneButtons = {};
    copyButtons = {};
    factoryButtons = {};
    for (auto& v : pointLabels)
        v.clear();
    reverbPointLabels.clear();
    dynamicPointLabels.clear();
}

}  // namespace cantovox

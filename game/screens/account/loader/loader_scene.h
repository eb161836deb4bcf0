#pragma once
// The loading screen's scene: the root "Root" (the canvas, with the scene
// root and the LoaderDataController), the progress bar "LoadingBar" (0 to
// 100, whole numbers) with its fill "LoadingBar/Fill", the percentage line
// "LoadingText" under it and the tip "LoaderTip" above it. `tipTerms` are the
// localisation keys of the tips the controller draws from.
//
// The load shows no requested data, so the scene is shown before it loads:
// the controller's passes are routines, which need an active object.

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace game::screens::account::loader {

void BuildLoaderScene(engine::Scene& scene, std::vector<std::string> tipTerms);

}  // namespace game::screens::account::loader

#pragma once
// The REGISTRATION scene until the registration wizard arrives: its load
// makes a device account as the client command's --new-account does and
// finishes as the wizard's finish button does, opening the loader for HOME
// with the sign-in's finish and the preloaded screens' data.

#include "engine/scene/scene.h"

namespace game::app {

void BuildRegistrationPlaceholderScene(engine::Scene& scene);

}  // namespace game::app

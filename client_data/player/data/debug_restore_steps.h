#pragma once
// The player data's part of the developer restore request: the alias step on
// the restore call and the store of the restored players in
// PlayerManager::Players().

#ifdef KLD_DEVELOPER_REQUESTS

namespace client_data::player::data {

// Binds the steps to client_data::debug's restore request; binding again
// binds equal steps.
void BindDebugRestoreSteps();

}  // namespace client_data::player::data

#endif  // KLD_DEVELOPER_REQUESTS

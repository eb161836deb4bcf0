/*
 * Copies a stored jersey's pattern and three colours into the record; a null pointer returns early
 * and leaves the member defaults, which are the empty jersey.
 */
#include "client_data/team/containers/team_jersey_data_container.h"

#include "network/messages/team/team.h"

namespace client_data::team::containers {

TeamJerseyDataContainer::TeamJerseyDataContainer(
    const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey) {
    if (!jersey) return;
    JerseyPattern = jersey->Pattern;
    PrimaryColor = jersey->PrimaryColor;
    SecondaryColor = jersey->SecondaryColor;
    TertiaryColor = jersey->TertiaryColor;
}

}  // namespace client_data::team::containers

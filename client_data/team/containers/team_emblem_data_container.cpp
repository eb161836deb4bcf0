/*
 * Copies a stored emblem's shape, symbol and two colours into the record; a null pointer leaves
 * the member defaults, which are the empty emblem.
 */
#include "client_data/team/containers/team_emblem_data_container.h"

#include "network/messages/team/team.h"

namespace client_data::team::containers {

TeamEmblemDataContainer::TeamEmblemDataContainer(
    const std::shared_ptr<const ::Message::Services::Team::EmblemData>& emblem) {
    if (!emblem) return;
    Shape = emblem->Shape;
    Symbol = emblem->Symbol;
    MainColor = emblem->MainColor;
    BorderColor = emblem->BorderColor;
}

}  // namespace client_data::team::containers

#pragma once
// MatchSummaryCommentsDataController: the comments block of the match
// summary. After a finished match it writes a few short remarks about the
// user's own team, praise ("+") or criticism ("-"), chosen on the device
// from the match's facts (see match_comment_selection.h). Comments appear
// for a league match watched live and for a missed league match, and only
// from the signed-in user's own viewpoint.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/screens/match/comments/match_comment_selection.h"
#include "network/core/enums/match.h"

namespace client_data::match::records {
class MatchResultDataContainer;
}
namespace game::views::match::summary {
class MatchSummaryMatchComment;
}

namespace game::screens::match::comments {

class MatchSummaryCommentsDataController final : public framework::core::controllers::DataController {
public:
    using MatchType = ::Enum::Services::Match::MatchType;

    // Scene data: the panel and its rows, filled from the first; their
    // count bounds the remarks.
    engine::Handle<engine::SceneObject> matchCommentsContainer;
    std::vector<engine::Handle<views::match::summary::MatchSummaryMatchComment>> matchComments;

    // The localised texts of every subject, looked up when the component wakes.
    TermLists terms;

    void SetupFromMatchType(MatchType matchType, const client_data::match::records::MatchResultDataContainer& matchResult,
                            const std::string& myGUID);
    void ShowMatchComments(const std::string& opponentGUID);
    // Writes the next row with a text of `terms`; false for an empty list
    // or when every row is used.
    bool AddComment(bool positive, const std::vector<std::string>& terms, const std::string& parameter);

    std::size_t Comments() const noexcept { return comments_; }
    bool UserIsHomeTeam() const noexcept { return userIsHomeTeam_; }

protected:
    void OnWake() override;
    void LoadContent() override;

private:
    void HideAll();

    std::string matchGUID_;
    bool userIsHomeTeam_ = false;
    std::size_t comments_ = 0;
};

}  // namespace game::screens::match::comments

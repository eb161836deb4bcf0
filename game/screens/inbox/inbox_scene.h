#pragma once
// The inbox screen's scene (INBOX). Under the root "Root" (the canvas, the
// scene root and the InboxDataController):
//   "NoMessages": "NoMessagesText" and "DateText", shown without messages;
//   "Messages", a scroll view over its column "Content": the newest
//     message's row "TopMessage", then "MessageRoot" with the other rows,
//     copies of its inactive "MessageTemplate".
// A row holds "Type", "Time", "Header", "Image", "ExpandContainer" (with
// "ContentExpanded"), "CollapsedContainer" (with "ContentCollapsed"),
// "Badge", "ExpandButton" and "DeleteButton".

namespace engine {
class Scene;
}

namespace game::screens::inbox {

void BuildInboxScene(engine::Scene& scene);

}  // namespace game::screens::inbox

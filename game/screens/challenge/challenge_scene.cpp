/*
 * Builds the challenge popup's scene in code: the object tree, its layout and the handles through
 * which ChallengeDataController reaches the widgets. Small helpers each create a named child and
 * return what the caller needs, and the page builders combine them and store the results in the
 * controller's fields. Tiles and rows are built once as inactive templates and handed to the
 * controller's object pools. Object names are a contract too, since the tests find widgets by
 * paths made of them. The root stays inactive until the last step, so the controller does not wake
 * with handles unset.
 */
#include "game/screens/challenge/challenge_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/challenge/challenge_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/challenge/challenge_bracket_item.h"
#include "game/views/challenge/challenge_leaderboard_item.h"
#include "game/views/challenge/challenge_lobby_item.h"
#include "game/views/challenge/message_scroller_controller.h"
#include "game/views/match/team_value/challenge_team_container.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::challenge {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using Controller = ChallengeDataController;
using Button = toolkit::buttons::PressReleasableAnimatedButton;

constexpr int kSortOrder = 200;
// The unit of the whole layout: tiles, matchups, headers and boards derive their heights from it,
// so changing it rescales them together. With the spacing of 4, a tile comes to 3 * 28 + 2 * 4 =
// 92.
constexpr float kRow = 28.0F;
constexpr float kSpacing = 4.0F;
// A lobby tile holds three rows.
constexpr float kTile = 3.0F * kRow + 2.0F * kSpacing;
// Two seats and the gap between them: 2 * 28 + 4 = 60. The height of the rounds area is computed
// from this as well.
constexpr float kMatchup = 2.0F * kRow + kSpacing;

// Reuses a size component that is already there, so a second call on the same object changes its
// height instead of adding a competing component. Minimum and preferred height are set alike to
// keep a stack from squeezing the object below it. The returned component lets callers chain a
// width.
engine::LayoutSize& Height(SceneObject& object, float height) {
    auto* size = object.GetComponent<engine::LayoutSize>();
    if (size == nullptr) size = object.AddComponent<engine::LayoutSize>();
    size->SetMinHeight(height);
    size->SetPreferredHeight(height);
    return *size;
}

// Sets no height of its own. A caller that needs a fixed one, as tiles and matchups do, calls
// Height on the result.
SceneObject& Column(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& column = *object.AddComponent<engine::VerticalStack>();
    column.SetSpacing(kSpacing);
    column.SetExpandsChildWidth(true);
    return object;
}

// Unlike a column, a row always carries a fixed height, by default one layout unit, so the column
// around it can stack it without measuring its children.
SceneObject& Row(SceneObject& parent, std::string name, float height = kRow) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Height(object, height);
    auto& row = *object.AddComponent<engine::HorizontalStack>();
    row.SetSpacing(kSpacing);
    row.SetExpandsChildWidth(true);
    return object;
}

// Returns the label rather than its object; callers that need to add components reach the object
// through the label, as Timer does.
engine::TextLabel& Text(SceneObject& parent, std::string name, float height = kRow) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Height(object, height);
    auto& label = *object.AddComponent<engine::TextLabel>();
    label.SetFontSize(16.0F);
    label.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return label;
}

// An image behind its parent's other children, out of the layout.
engine::Image& Backdrop(SceneObject& parent, std::string name, engine::Color color) {
    // The parents are mostly stacks, which would otherwise give the image a cell of its own beside
    // the real content. Ignoring the layout takes it out of that flow, and filling the parent then
    // sizes it.
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::LayoutSize>()->SetIgnoreLayout(true);
    LayoutRect::On(object).FillParent();
    auto& image = *object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Image& Picture(SceneObject& parent, std::string name, float size = kRow) {
    SceneObject& object = parent.CreateChild(std::move(name));
    // Equal height and preferred width ask for a square. An image has no text to size it, so both
    // are given here.
    Height(object, size).SetPreferredWidth(size);
    return *object.AddComponent<engine::Image>();
}

// Takes a localization key, not a finished text. The close button bypasses this helper because its
// "X" is not a localized term.
Button& RoundedButton(SceneObject& parent, std::string name, const char* term) {
    Button& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), LocalizationManager::Term(term));
    Height(button.Object(), kRow);
    return button;
}

// Finds the text by the child name "Label" and returns null if there is none, so callers test the
// result before they store a handle.
engine::TextLabel* LabelOf(Button& button) {
    SceneObject* label = button.Object().FindChild("Label");
    return label != nullptr ? label->GetComponent<engine::TextLabel>() : nullptr;
}

toolkit::timer_display::TimerDisplay& Timer(SceneObject& parent, std::string name) {
    // The label and the timer share one object, so hiding that object hides the countdown with its
    // text. TextElement must point at the label for the timer to have somewhere to write.
    engine::TextLabel& text = Text(parent, std::move(name));
    auto& timer = *text.Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    timer.TextElement = text;
    return timer;
}

// A lobby tile: a pressable tile whose own button opens the challenge's page.
SceneObject& LobbyTile(SceneObject& list, std::string name, float height) {
    SceneObject& object = Column(list, std::move(name));
    // The three rows Top, Info and Bottom with two gaps fill the 92 units exactly. A fourth row
    // needs a larger height from the caller; the background does not count, being outside the
    // layout.
    Height(object, height);
    // The template itself must not appear in the lobby. The tests count the tiles in use through
    // the pool, apart from it.
    object.SetActive(false);
    auto& tile = *object.AddComponent<views::challenge::ChallengeLobbyItem>();
    object.AddComponent<engine::Button>();
    auto& open = *object.AddComponent<Button>();
    open.background = Backdrop(object, "Background", {0.15F, 0.2F, 0.3F, 1.0F});
    // The pressable button holds its background as a graphic, while the tile needs an image, so
    // the image component is fetched from the same object. Both handles therefore refer to one
    // picture, and a colour set through either affects the other.
    tile.backgroundImages = {Handle<engine::Image>(*open.background.Get()->Object().GetComponent<engine::Image>())};
    tile.backgroundButton = open;
    SceneObject& top = Row(object, "Top");
    tile.trophyBackgroundImage = Picture(top, "Trophy");
    tile.titleText = Text(top, "TitleText");
    tile.descriptionText = Text(top, "DescriptionText");
    SceneObject& info = Row(object, "Info");
    tile.topPrizeImage = Picture(info, "TopPrizeImage");
    tile.topPrizeAmountText = Text(info, "TopPrizeText");
    tile.leaderTitleText = Text(info, "LeaderTitleText");
    tile.leaderNameText = Text(info, "LeaderNameText");
    tile.rightInfoTitleText = Text(info, "RightInfoTitleText");
    tile.rightInfoValueText = Text(info, "RightInfoValueText");
    SceneObject& bottom = Row(object, "Bottom");
    tile.timeLeftText = Text(bottom, "TimeLeftText");
    tile.timerDisplay = Timer(bottom, "Timer");
    // A second button inside the pressable tile: the tile's own opens the challenge's page, while
    // this one has its own handle, gradient and label for the play action.
    Button& play = RoundedButton(bottom, "PlayButton", "general/play");
    tile.playButton = play;
    tile.playButtonGradient = *play.Object().AddComponent<toolkit::gradient::GradientEffect>();
    if (engine::TextLabel* label = LabelOf(play)) tile.playButtonText = *label;
    return object;
}

// A list of pooled tiles, its template inactive inside.
void TileList(SceneObject& parent, std::string name, toolkit::pools::ObjectPool& pool, float height) {
    // The list is both the parent of the template and the place the pool puts its tiles, so the
    // column stacks them. The pool is an output: assigning to the reference fills the controller's
    // field.
    SceneObject& list = Column(parent, std::move(name));
    SceneObject& tile = LobbyTile(list, "TileTemplate", height);
    pool = toolkit::pools::ObjectPool(&tile, &list, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

void LeaderboardList(SceneObject& page, toolkit::pools::ObjectPool& pool) {
    SceneObject& list = Column(page, "List");
    SceneObject& row = Row(list, "RowTemplate");
    // As with the lobby tile, the row is a pattern for the pool and stays hidden. The handles
    // below point at this row's own children.
    row.SetActive(false);
    auto& item = *row.AddComponent<views::challenge::ChallengeLeaderboardItem>();
    item.backgroundImage = Backdrop(row, "Background", {0.1F, 0.14F, 0.2F, 1.0F});
    item.trophyIcon = Picture(row, "Trophy");
    item.placementText = Text(row, "PlacementText");
    item.nameText = Text(row, "NameText");
    item.pointsText = Text(row, "PointsText");
    item.prizeImage = Picture(row, "PrizeImage");
    item.prizeText = Text(row, "PrizeText");
    item.finalPositionCircle = Picture(row, "FinalPositionCircle");
    pool = toolkit::pools::ObjectPool(&row, &list, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

// Carries the parts that the leaderboard and bracket pages have in common back to their builders,
// which copy them into separate controller fields. The backgrounds are lists because the
// controller accepts several graphics for each colour.
struct Header {
    std::vector<Handle<engine::Graphic>> primary;
    std::vector<Handle<engine::Graphic>> secondary;
    Handle<engine::Image> topImage;
    Handle<engine::Image> trophy;
    Controller::Text title;
};

Header PageHeader(SceneObject& page) {
    // One and a half units, 1.5 * 28 = 42, so that the top image, built at the same size, fits the
    // header's full height.
    SceneObject& header = Row(page, "Header", 1.5F * kRow);
    Header built;
    built.primary = {Handle<engine::Graphic>(Backdrop(header, "PrimaryBackground", {0.2F, 0.3F, 0.4F, 1.0F}))};
    built.topImage = Picture(header, "TopImage", 1.5F * kRow);
    built.trophy = Picture(header, "Trophy");
    built.title = Text(header, "TitleText");
    // Its parent is the page, not the header: the primary colour covers the header strip and the
    // secondary one the whole page.
    built.secondary = {Handle<engine::Graphic>(Backdrop(page, "SecondaryBackground", {0.1F, 0.15F, 0.2F, 1.0F}))};
    return built;
}

Controller::InfoContainer Info(SceneObject& parent, std::string name) {
    SceneObject& info = Row(parent, std::move(name));
    Controller::InfoContainer built;
    built.title = Text(info, "Title");
    // The picture sits between title and value, so a custom reward's image appears beside the text
    // without a layout of its own.
    built.image = Picture(info, "Image");
    built.value = Text(info, "Value");
    return built;
}

// A matchup: the top seat above the bottom one.
views::challenge::ChallengeBracketItem& BracketItem(SceneObject& parent, std::string name) {
    SceneObject& object = Column(parent, std::move(name));
    // Fixes the matchup at 60 units whatever its seats hold, so the rounds area can be sized from
    // the number of matchups.
    Height(object, kMatchup);
    auto& item = *object.AddComponent<views::challenge::ChallengeBracketItem>();
    item.victoryColor = {0.24F, 0.79F, 0.49F, 1.0F};
    item.lossColor = {0.8F, 0.3F, 0.3F, 1.0F};
    item.neutralColor = {0.5F, 0.5F, 0.5F, 1.0F};
    item.textVictoryColor = {1.0F, 1.0F, 1.0F, 1.0F};
    // Both seats are built by the same body; each pair names the child and points at the item's
    // field that receives the finished container. The two fields must keep the same type, or the
    // braced list no longer compiles.
    for (auto [seatName, seat] : {std::pair{"Top", &item.topTeam}, std::pair{"Bottom", &item.bottomTeam}}) {
        SceneObject& seatObject = Row(object, seatName);
        auto& container = *seatObject.AddComponent<views::match::ChallengeTeamContainer>();
        container.backgroundImage = Backdrop(seatObject, "Background", {0.2F, 0.2F, 0.25F, 1.0F});
        container.resultImage = Picture(seatObject, "Result", kRow / 2.0F);
        SceneObject& emblem = seatObject.CreateChild("Emblem");
        // The emblem's object gets no image or label here, so its size is set explicitly to keep a
        // square place for it in the row.
        Height(emblem, kRow).SetPreferredWidth(kRow);
        container.emblem = *emblem.AddComponent<views::team::TeamEmblem>();
        container.emblemText = Text(seatObject, "EmblemText");
        container.nameText = Text(seatObject, "Name");
        container.goalsText = Text(seatObject, "Goals");
        container.rewardText = Text(seatObject, "Reward");
        *seat = container;
    }
    return item;
}

// A page is a column stretched over its page root. The roots are given no list of pages, so the
// order in which pages are created is what ties them to their page numbers.
SceneObject& Page(SceneObject& pages, std::string name) {
    SceneObject& page = Column(pages, std::move(name));
    LayoutRect::On(page).FillParent();
    return page;
}

void BuildLobby(SceneObject& pages, Controller& controller) {
    SceneObject& lobby = Page(pages, "LobbyPage");
    // Each section keeps its own container around the tile list, and the controller holds the
    // container, so a section can be handled as a whole apart from its pooled tiles.
    SceneObject& free = Column(lobby, "Free");
    controller.freeContainer = free;
    TileList(free, "List", controller.bigPool, kTile);
    SceneObject& buyIn = Column(lobby, "BuyIn");
    controller.buyInContainer = buyIn;
    TileList(buyIn, "List", controller.smallPool, kTile);
    SceneObject& finished = Column(lobby, "Finished");
    controller.finishedContainer = finished;
    // Finished free challenges and finished cups use separate pools and lists under one section,
    // so the big tiles stand above the small ones. All four lobby lists use the same tile height.
    TileList(finished, "BigList", controller.bigFinishedPool, kTile);
    TileList(finished, "SmallList", controller.smallFinishedPool, kTile);
}

void BuildLeaderboard(SceneObject& pages, Controller& controller) {
    SceneObject& page = Page(pages, "LeaderboardPage");
    Header header = PageHeader(page);
    controller.leaderboardPrimaryBackgrounds = header.primary;
    controller.leaderboardSecondaryBackgrounds = header.secondary;
    controller.leaderboardTopImage = header.topImage;
    controller.leaderboardTrophy = header.trophy;
    controller.leaderboardTitleText = header.title;
    controller.leaderboardDescriptionText = Text(page, "DescriptionText");
    SceneObject& infos = Row(page, "Infos");
    controller.leaderboardLeftInfo = Info(infos, "LeftInfo");
    controller.leaderboardRightInfo = Info(infos, "RightInfo");

    SceneObject& hotTeam = page.CreateChild("HotTeam");
    // The outer object is a fixed strip in the page, and the scroller with its own stack sits
    // inside it, so the messages' layout does not take part in the page's column.
    Height(hotTeam, kRow);
    SceneObject& scrollerObject = hotTeam.CreateChild("Scroller");
    scrollerObject.AddComponent<engine::HorizontalStack>()->SetSpacing(24.0F);
    auto& scroller = *scrollerObject.AddComponent<views::challenge::MessageScrollerController>();
    SceneObject& message = scrollerObject.CreateChild("MessageTemplate");
    // The message is a template as well: it stays hidden and is handed to the scroller through
    // messageTemplate.
    message.SetActive(false);
    auto& copy = *message.AddComponent<views::challenge::ChallengeScrollingMessage>();
    copy.messageText = *message.AddComponent<engine::TextLabel>();
    scroller.messageTemplate = message;
    controller.messageScroller = scroller;

    SceneObject& timerContainer = Row(page, "TimerContainer");
    controller.leaderboardTimerContainer = timerContainer;
    controller.leaderboardTimer = Timer(timerContainer, "Timer");
    // Built as a sibling of the timer container, so the page can show one in place of the other.
    // Its text is fixed at build time and no handle to it is kept.
    SceneObject& finishedContainer = Row(page, "FinishedContainer");
    Text(finishedContainer, "FinishedText").SetText(LocalizationManager::Term("challenge/finished"));
    controller.leaderboardFinishedContainer = finishedContainer;
    Button& play = RoundedButton(page, "PlayButton", "general/play");
    controller.leaderboardButtonObject = play.Object();
    controller.leaderboardButton = play;
    if (engine::TextLabel* label = LabelOf(play)) controller.leaderboardButtonText = *label;
    // The scene binds the play button to queueing.
    play.buttonCallback.Add([self = Handle<Controller>(controller)] {
        // The callback captures a handle instead of a reference, and the handle is resolved at
        // each press. If the controller is gone by then, the press does nothing.
        if (Controller* live = self.Get()) live->PlayLeaderboardChallenge();
    });

    SceneObject& columns = Row(page, "Columns");
    Text(columns, "PlacementHeader").SetText("#");
    Text(columns, "NameHeader").SetText(LocalizationManager::Term("general/team"));
    // Only this header is handed to the controller, because it alternates between reward and
    // position. The other two are written once here.
    controller.rewardPositionHeaderTexts = {Controller::Text(Text(columns, "RewardHeader"))};

    SceneObject& tabBarObject = Row(page, "SocialTabBar");
    auto& tabBar = *tabBarObject.AddComponent<toolkit::tabs::TabBar>();
    for (const char* name : {"TeamsTab", "GroupsTab"}) {
        // The first letter picks the term: TeamsTab gets challenge/teams and GroupsTab
        // challenge/groups. Another tab starting with T would get the teams text too, so a new tab
        // needs its own choice here.
        Button& tab = RoundedButton(tabBarObject, name, name[0] == 'T' ? "challenge/teams" : "challenge/groups");
        toolkit::tabs::TabBar::Tab entry;
        // The tab bar works with the plain engine button, which sits on the same object as the
        // animated one that the helper returns.
        entry.button = *tab.Object().GetComponent<engine::Button>();
        tabBar.tabs.push_back(entry);
    }
    controller.socialTabBar = tabBar;

    // A plain child without a stack, because its pages fill it and lie over each other. Without
    // the height of 8 * 28 = 224 units the column would have nothing to size it by.
    SceneObject& boards = page.CreateChild("Boards");
    Height(boards, 8.0F * kRow);
    auto& boardPages = *boards.AddComponent<shell::pages::ContentPageRoot>();
    // Links the tabs to this inner page root, separate from the popup's main one. TeamsPage and
    // GroupsPage are created below in the same order as the tabs, so tab 0 matches page 0.
    tabBar.pages = Handle<engine::Component>(boardPages);
    controller.leaderboardPageRoot = boardPages;
    SceneObject& teams = Page(boards, "TeamsPage");
    LeaderboardList(teams, controller.teamLeaderboardPool);
    SceneObject& groups = Page(boards, "GroupsPage");
    LeaderboardList(groups, controller.groupLeaderboardPool);
}

void BuildBracket(SceneObject& pages, Controller& controller) {
    SceneObject& page = Page(pages, "BracketPage");
    Header header = PageHeader(page);
    controller.bracketPrimaryBackgrounds = header.primary;
    controller.bracketSecondaryBackgrounds = header.secondary;
    controller.bracketTopImage = header.topImage;
    controller.bracketTrophy = header.trophy;
    controller.bracketTitleText = header.title;
    SceneObject& infos = Row(page, "Infos");
    controller.bracketLeftInfo = Info(infos, "LeftInfo");
    controller.bracketRightInfo = Info(infos, "RightInfo");
    engine::TextLabel& seats = Text(page, "SeatCountText");
    // The seat count contains a sprite tag, as in an icon followed by 3/8. Without rich text the
    // tag would be shown as letters.
    seats.SetRichText(true);
    controller.seatCountText = seats;
    controller.bracketInformationText = Text(page, "InformationText");
    controller.bracketTimer = Timer(page, "Timer");

    // The tallest column sets the height: four quarter-finals and three gaps make 4 * 60 + 3 * 4 =
    // 252.
    SceneObject& rounds = Row(page, "Rounds", 4.0F * kMatchup + 3.0F * kSpacing);
    SceneObject& quarterFinals = Column(rounds, "QuarterFinals");
    // Four, two and one items cover the rounds of an eight-seat cup. The lists are filled from top
    // to bottom, so a position in the list matches the number in the object's name.
    for (int i = 0; i < 4; ++i)
        controller.quarterFinalItems.emplace_back(BracketItem(quarterFinals, "Matchup" + std::to_string(i)));
    SceneObject& semiFinals = Column(rounds, "SemiFinals");
    for (int i = 0; i < 2; ++i)
        controller.semiFinalItems.emplace_back(BracketItem(semiFinals, "Matchup" + std::to_string(i)));
    SceneObject& finalColumn = Column(rounds, "FinalRound");
    controller.finalBracketItem = BracketItem(finalColumn, "Final");

    SceneObject& footer = Column(page, "Footer");
    controller.bracketFooter = footer;
    // The controller receives both the footer and this inner container, so the button area can be
    // hidden on its own or together with the footer.
    SceneObject& buttonContainer = Row(footer, "ButtonContainer");
    controller.bracketButtonContainer = buttonContainer;
    // The join text is only the starting label. The opened bracket replaces it, for instance with
    // the entry price or the offer to connect an account.
    Button& button = RoundedButton(buttonContainer, "Button", "challenge/join");
    controller.bracketButton = button;
    controller.bracketButtonGradient = *button.Object().AddComponent<toolkit::gradient::GradientEffect>();
    if (engine::TextLabel* label = LabelOf(button)) controller.bracketButtonText = *label;
}

}  // namespace

void BuildChallengeScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(kSortOrder);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& panel = *root.AddComponent<shell::popups::PopupPanel>();
    auto& controller = *root.AddComponent<Controller>();
    controller.popupPanel = panel;

    // Black at 0.6 opacity dims what lies behind the popup. It is created before the panel, whose
    // own colour is opaque.
    Backdrop(root, "Background", {0.0F, 0.0F, 0.0F, 0.6F});
    SceneObject& frame = root.CreateChild("Panel");
    LayoutRect::On(frame).FillParent();
    frame.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 1.0F});

    SceneObject& pages = frame.CreateChild("Pages");
    LayoutRect& pagesRect = LayoutRect::On(pages);
    pagesRect.FillParent();
    // The pages are 28 + 4 = 32 units shorter than the panel. With the pivot at the bottom centre
    // the whole cut comes off the top, leaving a strip for the close button; a centred pivot would
    // take 16 from each end.
    pagesRect.SetSizeDelta({0.0F, -kRow - kSpacing});
    pagesRect.SetPivot({0.5F, 0.0F});
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    controller.pageRoot = pageRoot;
    if (auto* sceneRoot = root.GetComponent<framework::core::controllers::SceneRoot>())
        sceneRoot->MainContentPageRoot = pageRoot;
    // The order of these three calls gives the page numbers: lobby 0, leaderboard 1, bracket 2, as
    // in the controller's constants. Swapping them would open the wrong page.
    BuildLobby(pages, controller);
    BuildLeaderboard(pages, controller);
    BuildBracket(pages, controller);

    // A child of the panel rather than of a page, so it stays in place while the pages change.
    Button& close = *toolkit::buttons::BuildGenericRoundedButton(frame, "CloseButton", "X");
    LayoutRect& closeRect = LayoutRect::On(close.Object());
    // The panel has no stack to place its children. Anchors and pivot at the upper right corner
    // hold the 28 by 28 button there whatever size the panel takes.
    closeRect.SetAnchors({1.0F, 1.0F}, {1.0F, 1.0F});
    closeRect.SetPivot({1.0F, 1.0F});
    closeRect.SetSizeDelta({kRow, kRow});
    panel.CloseButton = close;

    // Must stay last: anything assigned after this call would come too late for components that
    // read their settings as they wake.
    root.SetActive(true);
}

}  // namespace game::screens::challenge

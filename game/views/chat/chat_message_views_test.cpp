// The chat rows and the GIF view: the loan row's days, button, texts and
// signing, the timestamp, the text and GIF rows, the chat root's events,
// and the GIF view's waiting load and sizes, over the fake GIF player.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/social/chats/chat_message_records.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/chat/chat_message_views.h"
#include "game/views/chat/gif_image.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/contracts.h"
#include "platform/errors/errors.h"
#include "testing/game/fake_gif_player.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/translation_map.h"

namespace game::views::chat {
namespace {

namespace chats = client_data::social::chats;
using client_data::transfer::loans::TransferLoanState;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::buttons::PressReleasableAnimatedButton;
using SceneType = framework::core::scene_type::SceneType;

// Expected texts go through the same lookup as the row's, so the tests compare whichever
// translation is loaded and don't fix its wording.
std::string Term(const char* key) { return LocalizationManager::Term(key); }

// The name is built from the id, so the user "other" is shown as "Team other". The timestamp test
// and the text of a signed loan both rely on that form.
chats::ChatSender Sender(const std::string& id) {
    return std::make_shared<chats::ChatSenderDataContainer>(id, "Team " + id,
                                                            client_data::team::containers::TeamEmblemDataContainer());
}

// The common ground of the chat tests: the user is "me", so a message sent by "me" counts as the
// user's own and one from "other" does not. Popups and screen changes come from the base fixture,
// while the request and GIF fakes below record what the views ask for.
class ChatViewsTest : public shell::popups::PopupViewTest {
public:
    ChatViewsTest() : PopupViewTest({SceneType::PLAYER}) {
        client_data::callbacks::MyIdentifier::Set("me");
        managers.AddComponent<shell::generic_requests::GenericRequestManager>();
    }
    ~ChatViewsTest() override {
        // The server offset and the user's id are static state that outlives the fixture. Without
        // this reset, a test that shifts the clock by five hours would shift it for the tests
        // after it too.
        ServerTime::SetServerOffset(TimeSpan());
        client_data::callbacks::MyIdentifier::Set(std::nullopt);
    }

    test_kit::game::ScriptedGameRequests requests;
    test_kit::game::ScopedGifPlayer player;
};

// ---- the loan row ----

struct Offer {
    // The defaults describe another user's open offer: 2500 in cash, 36 hours left, signed by no
    // team. A test names just the fields it changes, and designated initializers must keep the
    // order of declaration, so moving a field here can stop a case from compiling.
    const char* sender = "other";
    // The player's loan id; none for a player without a loan.
    const char* loanGUID = "loan-1";
    // Whether the record holds the loan the player names.
    bool record = true;
    TransferLoanState state = TransferLoanState::OPEN;
    const char* lender = "other";
    std::int32_t price = 2500;
    TimeSpan left = TimeSpan::FromHours(36);
    // Empty means that no team is named, and a signed loan then reads as the plain signed text
    // instead of "Loaned to ... by ...".
    const char* signedTeam = "";
};

// A loan row with its parts built by hand. Message turns an Offer into a chat message, a test
// passes that to the row, and the labels and buttons held here show the result.
class LoanMessageTest : public ChatViewsTest {
public:
    // The members build the scene as they are initialized, in the order of declaration. The object
    // must come before the parts created under it, the contract label before its term component,
    // and the container before its name label.
    SceneObject& object = root.CreateChild("Loan");
    ChatPlayerLoanMessage& row = *object.AddComponent<ChatPlayerLoanMessage>();
    engine::TextLabel& status = Text(object, "Status");
    engine::TextLabel& statusTwo = Text(object, "StatusTwo");
    engine::TextLabel& cost = Text(object, "Cost");
    engine::TextLabel& potential = Text(object, "Potential");
    engine::TextLabel& contract = Text(object, "Contract");
    shell::localization::LocalizedTermText& contractTerm =
        *contract.Object().AddComponent<shell::localization::LocalizedTermText>();
    PressReleasableAnimatedButton& sign = *object.CreateChild("Sign").AddComponent<PressReleasableAnimatedButton>();
    engine::Button& playerButton = *object.CreateChild("PlayerButton").AddComponent<engine::Button>();
    player::PlayerContainer& container = *object.CreateChild("Player").AddComponent<player::PlayerContainer>();
    engine::TextLabel& name = Text(container.Object(), "Name");

    LoanMessageTest() {
        contractTerm.label = contract;
        contractTerm.term = ChatPlayerLoanMessage::CONTRACT_LENGTH_TERM;
        container.fullNameText = name;
        // The empty handle sits between two live ones, so a row that stopped at the first empty
        // entry would leave the second status label unwritten. The cost list below starts with an
        // empty entry for the same reason.
        row.statusTexts = {status, {}, statusTwo};
        row.loanCostTexts = {{}, cost};
        row.playerPotentialText = potential;
        row.contractLengthText = contractTerm;
        row.signLoanButton = sign;
        row.playerButton = playerButton;
        row.playerContainer = container;
    }

    // Builds the message from the inside out: the player record, the loan it may name, the player
    // data that joins the two, and the message around them. The message id is "m1" whatever the
    // offer, so rows fed from here remember that one id.
    std::shared_ptr<chats::ChatMessagePlayerLoanDataContainer> Message(const Offer& offer) {
        auto record = test_kit::player_data::Player("p1", offer.lender, "Ann", "Lee",
                                                    ::Enum::Services::Player::Nationality::SCOTLAND);
        test_kit::player_data::GiveSkills(*record, 60.0);
        client_data::transfer::loans::PlayerLoanDataContainer loan;
        if (offer.loanGUID != nullptr) {
            // The contract carries nothing but the loan's id. With record set to false the id is
            // still written while the loan container stays default, which gives a player who names
            // a loan that the data does not hold.
            record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            record->Contract->TransferLoan = offer.loanGUID;
            if (offer.record) {
                auto response = test_kit::player_data::Loan(offer.loanGUID, offer.lender, "p1", offer.state);
                response->Price = offer.price;
                // The end is counted from the server's clock at the moment of this call, so a test
                // that shifts the clock has to set the offset before it builds the message.
                response->EndTime = ServerTime::UtcNow() + offer.left;
                loan = client_data::transfer::loans::PlayerLoanDataContainer(*response);
            }
        }
        client_data::player::containers::PlayerDataContainer playerData(
            client_data::player::containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}),
                                                                    test_kit::player_data::HexTierPlayerConfig(),
                                                                    test_kit::player_data::FortnightLeague()),
            record, 1.0F, false, loan);
        return std::make_shared<chats::ChatMessagePlayerLoanDataContainer>(
            "m1", chats::ChatMessageType::PLAYER_LOAN_OFFER, Sender(offer.sender), DateTime(), std::move(playerData),
            nullptr, offer.signedTeam);
    }
    // The count is followed by the same term whatever the number, so one day is also expected with
    // the "general/days" text. The popup test reuses this markup for its contract line.
    static std::string Days(long long days) {
        return "<b><size=125%>" + std::to_string(days) + " " + Term("general/days") + "</size></b>";
    }
};

// The days are the remaining hours divided by 24 and rounded up: 36 hours are 1.5 days and give 2,
// while 30 hours past the end are -1.25 and give -1. A count on the device clock would see five
// hours more, so 24 hours would become 29 and give 2 where 1 is expected, and one hour past the
// end would give 1 where 0 is expected.
TEST_F(LoanMessageTest, TheContractDaysCountToTheEndOnTheServerClockAPartDayAsAWholeOne) {
    // The device clock is five hours behind the server's.
    ServerTime::SetServerOffset(TimeSpan::FromHours(5));
    const struct {
        TimeSpan left;
        long long days;
    } cases[] = {
        {TimeSpan::FromHours(36), 2}, {TimeSpan::FromHours(24), 1}, {TimeSpan::FromHours(1), 1},
        {TimeSpan::FromHours(-1), 0}, {TimeSpan::FromHours(-30), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left.TotalHours());
        row.SetMessage(*Message({.left = c.left}));
        EXPECT_EQ(contract.Text(), Term(ChatPlayerLoanMessage::CONTRACT_LENGTH_TERM) + ": " + Days(c.days));
    }
}

// The button needs three things at once: a loan the data holds, the open state, and a user other
// than "me" behind the offer. Each false case breaks one of these and leaves the rest at the
// defaults.
TEST_F(LoanMessageTest, OnlyAnotherUsersOpenOfferShowsTheSignButton) {
    const struct {
        const char* name;
        Offer offer;
        bool shown;
    } cases[] = {
        {"another user's open offer", {}, true},
        {"the user's own offer", {.sender = "me", .lender = "me"}, false},
        {"signed", {.state = TransferLoanState::SIGNED}, false},
        {"expired", {.state = TransferLoanState::EXPIRED}, false},
        {"ended", {.state = TransferLoanState::ENDED}, false},
        {"no loan", {.loanGUID = nullptr}, false},
        {"the loan record missing", {.record = false}, false},
    };
    // One row serves the whole table, as a pooled row would. The first case shows the button, so
    // the second passes only if the row hides it again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row.SetMessage(*Message(c.offer));
        EXPECT_EQ(sign.Object().IsActiveSelf(), c.shown);
    }
    // The last case of the table left the button hidden, so an open offer is set again before the
    // button itself is tried.
    row.SetMessage(*Message({}));
    // This switches the button's own active state, which is read through Active, whereas the table
    // above looked at whether its scene object is on.
    row.EnableSignLoanButton(false);
    EXPECT_FALSE(sign.Active()) << "no room for another incoming loan";
    row.EnableSignLoanButton(true);
    EXPECT_TRUE(sign.Active());
}

// The loan's state picks the status text, and an open loan reads differently for its lender than
// for others. The price stays visible after the loan has expired or ended, but a price of 0 gives
// an empty text. A missing record reads just like no loan: ended, with no cost and no contract
// length.
TEST_F(LoanMessageTest, TheStatusCostAndContractTextsFollowTheLoan) {
    const std::string cash = StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::CASH, 2500);
    const struct {
        const char* name;
        Offer offer;
        std::string status;
        std::string cost;
        bool contract;
    } cases[] = {
        {"open, lent by the user", {.sender = "me", .lender = "me"}, Term("social/pending"), cash, true},
        {"open, another's", {}, Term("transfer/loan_player"), cash, true},
        {"signed", {.state = TransferLoanState::SIGNED}, Term("transfer/loan_deal_signed"), cash, true},
        {"signed by a team",
         {.state = TransferLoanState::SIGNED, .signedTeam = "Lions"},
         "Loaned to Lions by Team other",
         cash,
         true},
        {"expired", {.state = TransferLoanState::EXPIRED}, Term("transfer/expired"), cash, false},
        {"ended", {.state = TransferLoanState::ENDED}, Term("transfer/ended"), cash, false},
        {"free", {.price = 0}, Term("transfer/loan_player"), "", true},
        {"no loan", {.loanGUID = nullptr}, Term("transfer/ended"), "", false},
        {"the loan record missing", {.record = false}, Term("transfer/ended"), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message is held by name because the expected potential range is read from the same
        // player after the row has been set.
        const auto message = Message(c.offer);
        row.SetMessage(*message);
        EXPECT_EQ(status.Text(), c.status);
        EXPECT_EQ(statusTwo.Text(), c.status) << "every status text";
        EXPECT_EQ(cost.Text(), c.cost);
        // The term component and the label it writes to are separate components, and both must go
        // off when no contract length applies.
        EXPECT_EQ(contractTerm.IsEnabled(), c.contract);
        EXPECT_EQ(contract.IsEnabled(), c.contract);
        const auto& range = message->Player().PotentialSkill();
        EXPECT_EQ(potential.Text(),
                  std::to_string(range.Min().Potential()) + "-" + std::to_string(range.Max().Potential()));
        EXPECT_EQ(name.Text(), "Ann Lee");
    }
}

// Signing takes two steps: the row's button only opens a popup, and the request goes out when the
// price is pressed there. The 30 hours left are 1.25 days, so the popup must speak of 2 days.
TEST_F(LoanMessageTest, ConfirmingThePriceSignsTheLoanAndThePlayerButtonOpensThePlayer) {
    row.SetMessage(*Message({.left = TimeSpan::FromHours(30)}));
    sign.buttonCallback.Raise();
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "GENERIC_POPUP"}));
    const auto settings = TopSettings();
    // The title is compared with the bare key, whereas the popup's text line is expected already
    // translated.
    EXPECT_EQ(settings.Top.Title, ChatPlayerLoanMessage::LOAN_PLAYER_TERM);
    EXPECT_EQ(TextsOf(settings), (Texts{Term(ChatPlayerLoanMessage::CONTRACT_LENGTH_TERM) + "\n" + Days(2)}));
    EXPECT_EQ(ButtonsOf(settings),
              (Texts{"general/no", StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::CASH, 2500)}));
    EXPECT_EQ(requests.signPlayerLoan.CallCount(), 0u) << "not before the confirmation";
    // Index 1 is the price button, as the list checked above has "general/no" at index 0. Pressing
    // it must send the one request with the loan's id and also close the popup.
    Press(1);
    ASSERT_EQ(requests.signPlayerLoan.CallCount(), 1u);
    EXPECT_EQ(std::get<0>(requests.signPlayerLoan.Calls()[0].arguments), "loan-1");
    EXPECT_EQ(Stack(), (Texts{"HOME"}));

    playerButton.OnClick().Raise();
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "PLAYER"}));
    // The player screen gets its player through the data context, so the id shows that the row
    // handed over the player of its message.
    EXPECT_EQ(transitions.Stack().back().dataContext->ID(), "p1");
}

// A refused message must not cost the row what it already remembers: "m1" is still known after the
// exception, and an id added by hand joins it without replacing it.
TEST_F(LoanMessageTest, ARowRefusesAnotherKindAndKeepsEveryIdItShowed) {
    row.SetMessage(*Message({}));
    const chats::ChatMessageTextDataContainer text("t1", chats::ChatMessageType::TEXT, Sender("other"), DateTime(),
                                                   std::string("hi"), false);
    EXPECT_THROW(row.SetMessage(text), platform::errors::ArgumentError);
    EXPECT_TRUE(row.HasGUID("m1"));
    row.AddGUID("m2");
    EXPECT_TRUE(row.HasGUID("m2"));
    EXPECT_FALSE(row.HasGUID("m3"));
}

// ---- the timestamp, text and GIF rows, the chat root ----

TEST_F(ChatViewsTest, TheTimestampAlignsTheUsersOwnRightAndShowsNameDateOrTime) {
    SceneObject& object = root.CreateChild("Timestamp");
    auto& row = *object.AddComponent<Timestamp>();
    auto& stack = *object.AddComponent<engine::HorizontalStack>();
    auto& name = Text(object, "Name");
    auto& date = Text(object, "Date");
    auto& time = Text(object, "Time");
    row.horizontalContainer = stack;
    row.nameText = name;
    row.dateText = date;
    row.timeText = time;
    // The message time is a fixed UTC value and the server's clock runs ten minutes off. The
    // expected date and time are derived from the message's own local date, so the test holds in
    // whatever time zone it runs.
    const DateTime server = DateTime::FromCivil(2024, 3, 7, 9, 5, 0, 0, platform::time::DateTimeKind::Utc);
    ServerTime::SetServerOffset(TimeSpan::FromMinutes(10));
    const struct {
        const char* sender;
        engine::ChildAlignment alignment;
    } cases[] = {{"me", engine::ChildAlignment::MIDDLE_RIGHT}, {"other", engine::ChildAlignment::MIDDLE_LEFT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        const chats::ChatMessageTextDataContainer message("t1", chats::ChatMessageType::TEXT, Sender(c.sender), server,
                                                          std::string("hi"), false);
        row.SetMessage(message);
        // The side depends on the sender alone: both messages carry the same text, id and time.
        EXPECT_EQ(stack.Alignment(), c.alignment);
        EXPECT_EQ(name.Text(), std::string("Team ") + c.sender);
        const DateTime shown = message.DateLocal().ToLocalTime();
        EXPECT_EQ(date.Text(), shell::formats::DateFormats::GeneralShort(shown));
        EXPECT_EQ(time.Text(), shell::formats::DateFormats::ShortTime(shown));
    }
    row.EnableName(false);
    EXPECT_FALSE(name.Object().IsActiveSelf());
    // The two labels are exclusive. Both directions are tried, since showing one without hiding
    // the other would pass half of the checks.
    row.EnableDate(true);
    EXPECT_TRUE(date.Object().IsActiveSelf());
    EXPECT_FALSE(time.Object().IsActiveSelf());
    row.EnableDate(false);
    EXPECT_FALSE(date.Object().IsActiveSelf());
    EXPECT_TRUE(time.Object().IsActiveSelf());
}

TEST_F(ChatViewsTest, TheTextRowShowsTheTextAndTheGifRowPlaysTheImageAtItsOwnSize) {
    SceneObject& textObject = root.CreateChild("Text");
    auto& textRow = *textObject.AddComponent<ChatTextMessage>();
    auto& label = Text(textObject, "Message");
    textRow.messageText = label;
    textRow.SetMessage(chats::ChatMessageTextDataContainer("t1", chats::ChatMessageType::TEXT, Sender("other"),
                                                           DateTime(), std::string("hello"), false));
    EXPECT_EQ(label.Text(), "hello");

    SceneObject& gifObject = root.CreateChild("Gif");
    auto& gifRow = *gifObject.AddComponent<ChatGifMessage>();
    auto& gif = *gifObject.AddComponent<GifImage>();
    auto& layout = *gifObject.AddComponent<engine::LayoutSize>();
    gif.image = Image(gifObject, "Picture");
    gif.layoutElement = layout;
    gif.scaler = 2;
    gifRow.gifImage = gif;
    // The fake player holds this size back until ReportFirstFrames is called, so the layout gets
    // its final size only then: 120 by 80 times the scaler 2 is 240 by 160.
    player->ScriptFirstFrame("http://gifs/a", {120, 80});
    const chats::ChatMessageImageDataContainer image("g1", chats::ChatMessageType::IMAGE, Sender("other"), DateTime(),
                                                     std::string("http://gifs/a"));
    gifRow.SetMessage(image);
    // The repeat ends early in LoadImage because the address is already the current one, so the
    // animation is not started over.
    gifRow.SetMessage(image);
    player->ReportFirstFrames();
    ASSERT_EQ(player->Plays().size(), 1u) << "the same address again does nothing";
    EXPECT_EQ(player->Plays()[0].url, "http://gifs/a");
    EXPECT_EQ(player->Plays()[0].registrationName, gif.RegistrationName());
    EXPECT_EQ(layout.PreferredWidth(), 240.0F) << "the frame's size times the scaler";
    EXPECT_EQ(layout.PreferredHeight(), 160.0F);
    EXPECT_TRUE(gifRow.HasGUID("g1"));
    EXPECT_THROW(textRow.SetMessage(image), platform::errors::ArgumentError);
}

TEST_F(ChatViewsTest, TheChatRootRaisesItsEventsAsItsObjectTurnsOnAndOff) {
    SceneObject& object = root.CreateChild("Chat");
    // The object is off before the component is added, so the listeners are in place before the
    // first enable. The expected list then starts with the SetActive(true) below.
    object.SetActive(false);
    auto& chatRoot = *object.AddComponent<ChatRoot>();
    // Outlives the test's frame: the row is disabled again at teardown.
    auto raised = std::make_shared<Texts>();
    chatRoot.OnChatEnabled.Add([raised] { raised->push_back("enabled"); });
    chatRoot.OnChatDisabled.Add([raised] { raised->push_back("disabled"); });
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(*raised, (Texts{"enabled", "disabled", "enabled"}));
}

// ---- the GIF view ----

class GifImageTest : public ChatViewsTest {
public:
    SceneObject& object = root.CreateChild("Tile");
    GifImage& gif = *object.AddComponent<GifImage>();
    engine::LayoutSize& layout = *object.AddComponent<engine::LayoutSize>();

    GifImageTest() {
        gif.image = Image(object, "GifPicture");
        gif.layoutElement = layout;
        gif.scaler = 3;
    }
};

// An inactive view keeps one waiting load, not a list: the second call overwrites the first, and
// the address "a" never reaches the player. Load empties the queue when it runs, which is why
// turning the object off and on again plays nothing more.
TEST_F(GifImageTest, ALoadWhileInactiveWaitsForTheNextEnableAndTheLatestReplacesAnEarlier) {
    object.SetActive(false);
    gif.LoadImage("http://gifs/a", nullptr, 100, 50);
    gif.LoadImage("http://gifs/b", nullptr, 100, 60);
    EXPECT_TRUE(player->Plays().empty());
    EXPECT_TRUE(gif.HasQueuedLoad());
    EXPECT_EQ(gif.CurrentURL(), "http://gifs/b");
    object.SetActive(true);
    ASSERT_EQ(player->Plays().size(), 1u);
    EXPECT_EQ(player->Plays()[0].url, "http://gifs/b");
    EXPECT_FALSE(gif.HasQueuedLoad());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(player->Plays().size(), 1u) << "started once";
}

// The first pair of sizes is expected right after the load and the second after the first frame.
// For "d" only the height is given: it starts at 0 by 60, and the frame of 40 by 30 then fills in
// the width, 40 times 3, giving 120 by 60. The addresses differ because LoadImage ignores the one
// it already shows.
TEST_F(GifImageTest, ThePreferredSizeComesFromTheOverridesOrTheFirstFrameTimesTheScaler) {
    using Frame = test_kit::game::FakeGifPlayer::GifFrame;
    const struct {
        const char* url;
        int width, height;
        std::optional<Frame> frame;
        float startWidth, startHeight, width_, height_;
    } cases[] = {
        {"http://gifs/a", 100, 50, std::nullopt, 300.0F, 150.0F, 300.0F, 150.0F},
        {"http://gifs/b", 100, 50, Frame{40, 30}, 300.0F, 150.0F, 300.0F, 150.0F},
        {"http://gifs/c", -1, -1, std::nullopt, 0.0F, 0.0F, 0.0F, 0.0F},
        {"http://gifs/d", -1, 20, Frame{40, 30}, 0.0F, 60.0F, 120.0F, 60.0F},
        {"http://gifs/e", -1, -1, Frame{40, 30}, 0.0F, 0.0F, 120.0F, 90.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<Frame> reported;
        if (c.frame) player->ScriptFirstFrame(c.url, *c.frame);
        // The callback refers to a list that lives for one pass of the loop, so the scripted frame
        // has to be reported within the same pass.
        gif.LoadImage(c.url, [&](const Frame& frame) { reported.push_back(frame); }, c.width, c.height);
        EXPECT_EQ(layout.PreferredWidth(), c.startWidth);
        EXPECT_EQ(layout.PreferredHeight(), c.startHeight);
        player->ReportFirstFrames();
        EXPECT_EQ(layout.PreferredWidth(), c.width_);
        EXPECT_EQ(layout.PreferredHeight(), c.height_);
        EXPECT_EQ(reported.size(), c.frame ? 1u : 0u);
    }
}

TEST_F(GifImageTest, CopiesRegisterUnderNamesOfTheirOwnAndTheSelectionIsRaised) {
    SceneObject* copy = engine::Instantiate(object, root);
    ASSERT_NE(copy, nullptr);
    auto* other = copy->GetComponent<GifImage>();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->RegistrationName(), gif.RegistrationName());
    // A search from the end limited to position 0 tests for a prefix. The number after the sign is
    // left open, as it depends on how many views were made before.
    EXPECT_EQ(other->RegistrationName().rfind("GifPicture#", 0), 0u) << other->RegistrationName();
    gif.LoadImage("http://gifs/a", nullptr, 10, 10);
    other->LoadImage("http://gifs/a", nullptr, 10, 10);
    // Both views play the same address, yet they must count as two registrations, or clearing one
    // view could stop the other.
    EXPECT_EQ(player->Registrations().size(), 2u);
    int selected = 0;
    gif.OnSelected.Add([&] { ++selected; });
    gif.TriggerOnSelect();
    EXPECT_EQ(selected, 1);
}

}  // namespace
}  // namespace game::views::chat

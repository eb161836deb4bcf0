/*
 * Supplies sample messages and small helpers for exercising serialization, validation and
 * patching. Each class publishes its members through a description built on first use, and that
 * table is what ties a serialization id to a property when a patch is applied. The request side
 * also writes its own JSON and checks its own values, in both cases together with its base class.
 * The helpers at the end build operations and players and give access to the captured log, whose
 * content is shared by whatever runs in the process.
 */
#pragma once
// Message classes written the way the generator writes them, for the tests
// of the bases: ids as constants, a self-writing SerializeJson that calls the
// base first, every rule run, the patch-selection check, the id look-ups,
// IPair for two-member classes. TeamRecord stands for a stored record on the
// other side of a patch (same property names, some other member types).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/message/patch_operation.h"
#include "testing/logging/log_capture.h"

namespace Services::Sample {

using common::json::SerializationContainer;
using common::json::Serializer;
using common::reflection::Array;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::List;
using common::reflection::ListOf;
using network::core::message::IAddable;
using network::core::message::IPair;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using Text = std::optional<std::string>;

// Passed for the members of Player, PlayerContract and TeamRequest; Score and TeamRecord describe
// their members with the default options.
inline constexpr common::reflection::MemberOptions kLeaveOutDefault{.emit_default = false};

// A pair of Energy and Name, in that order. Energy has a range rule of its own, while Name has
// none and may be absent.
class Player : public NetworkMessageContent, public IPair<float, Text> {
public:
    static constexpr std::string_view ENERGY_ID = "energy";
    static constexpr std::string_view NAME_ID = "name";

    float Energy = 0;
    Text Name;

    using NetworkMessageContent::Validate;

    // The base writes first, and the value it returns goes through each WriteMember call and back
    // to the caller. A new member needs a line here as well as an entry in Desc().
    std::int32_t SerializeJson(SerializationContainer& c) const override {
        std::int32_t n = NetworkMessageContent::SerializeJson(c);
        // Normally a member at its default is left out; this argument forces the default values
        // out too, such as an Energy of 0 or an absent Name.
        const bool all = c.Args().EmitAllFields;
        if (Energy != 0 || all)
            Serializer::WriteMember(c, n, ENERGY_ID, Energy);
        if (Name || all)
            Serializer::WriteMember(c, n, NAME_ID, Name);
        return n;
    }

    // The base check stands to the left of && so that it runs even when Energy has failed; the
    // other way round, a bad Energy would keep the base's errors from being reported. The
    // using-declaration above keeps any other Validate overloads of the base visible, which this
    // override would otherwise hide.
    bool Validate(const AppendError& appendError) const override {
        bool ok = true;
        ok &= ValidateEnergy(appendError);
        return NetworkMessageContent::Validate(appendError) && ok;
    }

    float GetPairFirst() const override { return Energy; }
    Text GetPairSecond() const override { return Name; }
    void SetPairFirst(float value) override { Energy = value; }
    void SetPairSecond(Text value) override { Name = std::move(value); }

    // Translates through the member table of Desc(), so "energy" gives "Energy";
    // FieldNameToSerializationId goes the opposite way.
    static const std::string& SerializationIdToFieldName(std::string_view id) {
        return FieldNameOf(Desc(), id);
    }
    static const std::string& FieldNameToSerializationId(std::string_view name) {
        return SerializationIdOf(Desc(), name);
    }

    // Built once, on the first call, and never deleted, so references to it stay valid even while
    // other static objects are destroyed at exit. The Base entry links the inherited members,
    // which lets a look-up continue into the base class.
    static const ClassDesc& Desc() {
        static const ClassDesc& d = *new ClassDesc(
            ClassBuilder<Player>("Player")
                .DataContract()
                .SelfWriting<common::json::ICustomSerialize>()
                .Base<NetworkMessageContent>()
                .Member<&Player::Energy>("Energy", ENERGY_ID, kLeaveOutDefault)
                .Member<&Player::Name>("Name", NAME_ID, kLeaveOutDefault)
                .Build());
        return d;
    }
    // Virtual, so that a Player held through a base pointer still reports its own members.
    const ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    bool ValidateEnergy(const AppendError& appendError) const {
        // Both ends are included: 0 and 1 pass, 1.5 does not. NaN passes as well, since both
        // comparisons are false for it; the form Energy >= 0 && Energy <= 1 would give a different
        // answer there.
        if (!(Energy < 0 || Energy > 1))
            return true;
        // The callback may be empty, in which case the caller gets the verdict without a message.
        if (appendError)
            appendError("Player: 'this.Energy' is outside range of 0 to 1, or is null");
        return false;
    }
};

class PlayerContract : public NetworkMessageContent, public IPair<std::int32_t, std::int32_t> {
public:
    static constexpr std::string_view SALARY_ID = "salary";
    // The id is not just the field name in lower case, so code that mixes up the two does not work
    // by accident.
    static constexpr std::string_view YEARS_ID = "yrs";

    std::int32_t Salary = 0;
    std::int32_t Years = 0;

    using NetworkMessageContent::Validate;

    std::int32_t SerializeJson(SerializationContainer& c) const override {
        std::int32_t n = NetworkMessageContent::SerializeJson(c);
        const bool all = c.Args().EmitAllFields;
        // Compares with zero rather than checking the sign, so a negative salary is still written
        // even though Validate rejects it.
        if (Salary != 0 || all)
            Serializer::WriteMember(c, n, SALARY_ID, Salary);
        if (Years != 0 || all)
            Serializer::WriteMember(c, n, YEARS_ID, Years);
        return n;
    }

    // Salary has a lower limit; Years is not checked here. As in Player, the base check runs
    // whatever the result of the first rule.
    bool Validate(const AppendError& appendError) const override {
        bool ok = true;
        ok &= ValidateSalary(appendError);
        return NetworkMessageContent::Validate(appendError) && ok;
    }

    // Both halves have the same type, so swapping them would compile without complaint: first is
    // Salary, second is Years.
    std::int32_t GetPairFirst() const override { return Salary; }
    std::int32_t GetPairSecond() const override { return Years; }
    void SetPairFirst(std::int32_t value) override { Salary = value; }
    void SetPairSecond(std::int32_t value) override { Years = value; }

    static const ClassDesc& Desc() {
        static const ClassDesc& d = *new ClassDesc(
            ClassBuilder<PlayerContract>("PlayerContract")
                .DataContract()
                .SelfWriting<common::json::ICustomSerialize>()
                .Base<NetworkMessageContent>()
                .Member<&PlayerContract::Salary>("Salary", SALARY_ID, kLeaveOutDefault)
                .Member<&PlayerContract::Years>("Years", YEARS_ID, kLeaveOutDefault)
                .Build());
        return d;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    bool ValidateSalary(const AppendError& appendError) const {
        // The limit itself is allowed: a salary of 0 passes, -1 fails.
        if (Salary >= 0)
            return true;
        if (appendError)
            appendError("PlayerContract: 'this.Salary' is less than minimum of 0, or is null");
        return false;
    }
};

// A record that INCREMENT adds as a whole (hand-written in the subsystems that need it).
class Score : public NetworkMessageContent, public IAddable {
public:
    std::int32_t Points = 0;

    // Leaves both operands as they are and returns a new Score, so 6 and 4 points give a third
    // object with 10. The result is itself a described record, as IAddable requires.
    std::shared_ptr<IAddable> Add(const IAddable& other) const override {
        auto sum = std::make_shared<Score>();
        // The cast is to a reference, so an operand of another class raises std::bad_cast. Points
        // is all that is carried over; inherited members of the sum keep their initial values.
        sum->Points = Points + dynamic_cast<const Score&>(other).Points;
        return sum;
    }

    // Score has no SerializeJson of its own, and accordingly its description has no SelfWriting
    // entry; in this header the two go together.
    static const ClassDesc& Desc() {
        static const ClassDesc& d = *new ClassDesc(ClassBuilder<Score>("Score")
                                       .DataContract()
                                       .Base<NetworkMessageContent>()
                                       .Member<&Score::Points>("Points", "pts")
                                       .Build());
        return d;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

class TeamRequest : public NetworkDatabaseRequest {
public:
    static constexpr std::string_view PLAYERS_ID = "players";
    static constexpr std::string_view CONTRACT_ID = "contract";
    static constexpr std::string_view GOALS_ID = "goals";
    static constexpr std::string_view BUDGET_ID = "budget";
    static constexpr std::string_view TAGS_ID = "tags";
    static constexpr std::string_view FOUNDED_ID = "founded";
    static constexpr std::string_view ENERGY_ID = "energy";
    static constexpr std::string_view SCORE_ID = "score";

    Array<std::shared_ptr<Player>> Players;
    std::shared_ptr<PlayerContract> Contract;
    std::int32_t Goals = 0;
    // Wider than the record's Budget, so SET from here raises an error and INCREMENT warns and
    // adds nothing.
    std::int64_t Budget = 0;
    // A list here against an array in the record, which makes SET build a new container.
    List<Text> Tags;
    // Has no counterpart in TeamRecord, so a selection of "founded" succeeds on the source and
    // then fails on the target.
    platform::time::DateTime Founded;
    float Energy = 0;
    // Qualified: the member has its type's name.
    std::shared_ptr<Services::Sample::Score> Score;

    using NetworkMessageContent::Validate;

    std::int32_t SerializeJson(SerializationContainer& c) const override {
        std::int32_t n = NetworkDatabaseRequest::SerializeJson(c);
        const bool all = c.Args().EmitAllFields;
        // Tests for presence, not content: an array that exists but holds no players is still
        // written.
        if (Players || all)
            Serializer::WriteMember(c, n, PLAYERS_ID, Players);
        if (Contract || all)
            Serializer::WriteMember(c, n, CONTRACT_ID, Contract);
        if (Goals != 0 || all)
            Serializer::WriteMember(c, n, GOALS_ID, Goals);
        if (Budget != 0 || all)
            Serializer::WriteMember(c, n, BUDGET_ID, Budget);
        if (Tags || all)
            Serializer::WriteMember(c, n, TAGS_ID, Tags);
        // Not guarded by a condition, unlike the other members of this class.
        Serializer::WriteMember(c, n, FOUNDED_ID, Founded);
        if (Energy != 0 || all)
            Serializer::WriteMember(c, n, ENERGY_ID, Energy);
        if (Score || all)
            Serializer::WriteMember(c, n, SCORE_ID, Score);
        return n;
    }

    bool Validate(const AppendError& appendError) const override {
        bool ok = true;
        // A patching request may leave its other members unset. Applying the full rules to it
        // would, for example, reject a request that changes only goals because its Players is
        // null.
        if (HasPatchOperations()) {
            ok = ValidatePatchOperations(appendError);
        } else {
            // The &= operator does not short-circuit, so each rule runs and one call reports all
            // the failures it finds instead of just the first.
            ok &= ValidatePlayers(appendError);
            ok &= ValidateContract(appendError);
            ok &= ValidateGoals(appendError);
            ok &= ValidateEnergy(appendError);
        }
        return NetworkDatabaseRequest::Validate(appendError) && ok;
    }

    bool ValidatePatchOperationSelection(PatchOperation::OperationType type,
                                         const PatchOperationSelection& selection,
                                         const AppendError& appendError) const override {
        bool ok = true;
        // The member rules apply to SET, where the source value becomes the stored one. For
        // INCREMENT it is an amount to add, so Goals of -1 is not rejected here. Ids without a
        // rule, such as "budget", pass too.
        if (type == PatchOperation::OperationType::SET && selection.DataMemberName) {
            const std::string& id = *selection.DataMemberName;
            if (id == PLAYERS_ID) {
                ok = ValidatePlayers(appendError);
            } else if (id == CONTRACT_ID) {
                ok = ValidateContract(appendError);
            } else if (id == GOALS_ID) {
                ok = ValidateGoals(appendError);
            } else if (id == ENERGY_ID) {
                ok = ValidateEnergy(appendError);
            }
        }
        // Follows the chain until a link has no child. The deeper links are checked even after a
        // failure, and &= keeps that failure in the result.
        if (selection.ChildSelection) {
            ok &= ValidatePatchOperationSelection(type, *selection.ChildSelection, appendError);
        }
        return ok;
    }

    static const std::string& SerializationIdToFieldName(std::string_view id) {
        return FieldNameOf(Desc(), id);
    }
    static const std::string& FieldNameToSerializationId(std::string_view name) {
        return SerializationIdOf(Desc(), name);
    }

    // Tags names ListOf<Text> explicitly, which marks it as a list in the description; the other
    // members leave the kind to be derived from their C++ type. Ids come from the constants above,
    // which SerializeJson uses as well, so the two cannot drift apart.
    static const ClassDesc& Desc() {
        static const ClassDesc& d = *new ClassDesc(
            ClassBuilder<TeamRequest>("TeamRequest")
                .DataContract()
                .SelfWriting<common::json::ICustomSerialize>()
                .Base<NetworkDatabaseRequest>()
                .Member<&TeamRequest::Players>("Players", PLAYERS_ID, kLeaveOutDefault)
                .Member<&TeamRequest::Contract>("Contract", CONTRACT_ID, kLeaveOutDefault)
                .Member<&TeamRequest::Goals>("Goals", GOALS_ID, kLeaveOutDefault)
                .Member<&TeamRequest::Budget>("Budget", BUDGET_ID, kLeaveOutDefault)
                .Member<&TeamRequest::Tags, ListOf<Text>>("Tags", TAGS_ID, kLeaveOutDefault)
                .Member<&TeamRequest::Founded>("Founded", FOUNDED_ID, kLeaveOutDefault)
                .Member<&TeamRequest::Energy>("Energy", ENERGY_ID, kLeaveOutDefault)
                .Member<&TeamRequest::Score>("Score", SCORE_ID, kLeaveOutDefault)
                .Build());
        return d;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    bool ValidatePlayers(const AppendError& appendError) const {
        // A missing array is an error but an empty one passes, since the loop below then has
        // nothing to check.
        if (!Players) {
            if (appendError)
                appendError("TeamRequest: 'this.Players' is null");
            return false;
        }
        bool ok = true;
        for (const auto& p : *Players) {
            // A null element is reported and the loop goes on, so later players are still
            // validated. The message contains the literal text [i], not the position.
            if (!p) {
                if (appendError)
                    appendError("TeamRequest: 'this.Players[i]' is null");
                ok = false;
            } else {
                ok &= p->Validate(appendError);
            }
        }
        return ok;
    }
    bool ValidateContract(const AppendError& appendError) const {
        // The contract is optional: null passes, in contrast to Players, and a present one must
        // satisfy its own rules.
        return !Contract || Contract->Validate(appendError);
    }
    bool ValidateGoals(const AppendError& appendError) const {
        if (Goals >= 0)
            return true;
        if (appendError)
            appendError("TeamRequest: 'this.Goals' is less than minimum of 0, or is null");
        return false;
    }
    bool ValidateEnergy(const AppendError& appendError) const {
        // The same inclusive 0 to 1 range as in Player, applied to the team's own Energy.
        if (!(Energy < 0 || Energy > 1))
            return true;
        if (appendError)
            appendError("TeamRequest: 'this.Energy' is outside range of 0 to 1, or is null");
        return false;
    }
};

// The stored side of a team: Budget is 32-bit and Tags an array here.
class TeamRecord : public NetworkDatabaseResponse {
public:
    Array<std::shared_ptr<Player>> Players;
    std::shared_ptr<PlayerContract> Contract;
    std::int32_t Goals = 0;
    std::int32_t Budget = 0;
    Array<Text> Tags;
    float Energy = 0;
    std::shared_ptr<Services::Sample::Score> Score;

    // Patches depend on these property names matching those of TeamRequest: renaming "Goals" here
    // would make a patch of goals fail without a log line.
    static const ClassDesc& Desc() {
        static const ClassDesc& d = *new ClassDesc(ClassBuilder<TeamRecord>("TeamRecord")
                                       .DataContract()
                                       .Base<NetworkDatabaseResponse>()
                                       .Member<&TeamRecord::Players>("Players", "players")
                                       .Member<&TeamRecord::Contract>("Contract", "contract")
                                       .Member<&TeamRecord::Goals>("Goals", "goals")
                                       .Member<&TeamRecord::Budget>("Budget", "budget")
                                       .Member<&TeamRecord::Tags>("Tags", "tags")
                                       .Member<&TeamRecord::Energy>("Energy", "energy")
                                       .Member<&TeamRecord::Score>("Score", "score")
                                       .Build());
        return d;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Services::Sample

namespace network::core::message::testing {

// Log entries at WARNING and above, captured for the whole process (each
// test runs in its own process).
inline std::vector<std::string> Warnings() {
    return test_kit::logging::LogCapture::Instance().AtLeast(common::logging::LogLevel::WARNING);
}
// Entries pile up until this is called, so a test that compares the whole list has to clear it
// first or it will see lines from earlier steps.
inline void ClearLog() { test_kit::logging::LogCapture::Instance().Clear(); }

inline std::shared_ptr<PatchOperation> Op(PatchOperation::OperationType type,
                                          std::shared_ptr<PatchOperationSelection> selection) {
    return std::make_shared<PatchOperation>(type, std::move(selection));
}
// Gives a new object on every call, which lets tests tell players apart by pointer even when their
// energies are equal. Name stays absent.
inline std::shared_ptr<Services::Sample::Player> MakePlayer(float energy) {
    auto p = std::make_shared<Services::Sample::Player>();
    p->Energy = energy;
    return p;
}

}  // namespace network::core::message::testing

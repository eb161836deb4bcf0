/*
 * Copies message and configuration objects into plain display records, so the screens need neither
 * type; a null source yields the record's defaults.
 */
#include "client_data/values/display_records.h"

#include "network/config/values/shared_values.h"
#include "network/core/messages/date_time_duration.h"
#include "network/core/messages/shared.h"

namespace client_data::values {

namespace {
// One template serves two unrelated classes that share the field names ColorStart, ColorEnd and
// Rotation.
template <class G>
RotatedGradient FromGradient(const std::shared_ptr<G>& gradient) {
    if (gradient == nullptr)
        return RotatedGradient();
    return RotatedGradient(gradient->ColorStart, gradient->ColorEnd, static_cast<float>(gradient->Rotation));
}
}  // namespace

RotatedGradient::RotatedGradient(const std::shared_ptr<Message::Shared::ColorGradientRotated>& gradient)
    : RotatedGradient(FromGradient(gradient)) {}
RotatedGradient::RotatedGradient(const std::shared_ptr<Config::Shared::ColorGradientRotated>& gradient)
    : RotatedGradient(FromGradient(gradient)) {}

DateTimeDurationDataContainer::DateTimeDurationDataContainer(
    const std::shared_ptr<Message::Shared::DateTimeDuration>& dateTimeDuration) {
    // Returning early leaves both times as their default member values.
    if (dateTimeDuration == nullptr)
        return;
    start_time_ = dateTimeDuration->Start;
    end_time_ = dateTimeDuration->End;
}

}  // namespace client_data::values

/*
 * Draws come down to Source(), which returns the calling thread's scoped source if one is set and
 * otherwise its own engine, seeded on demand from a shared seeder. Integer draws pass through
 * NextExclusive64, which checks the bounds and answers an empty range without a draw; real draws
 * and chance rolls scale or compare one sample. The colour, file, enumeration and target-sum
 * methods are built on these, so a scoped source controls them too.
 */
#include "common/random/random_generator.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <random>

#include "common/logging/logger.h"
#include "common/random/strong_random.h"
#include "platform/errors/errors.h"

namespace common::random {

namespace {

using Engine = std::mt19937_64;

// The thread's own generator: one engine seeded with a 32-bit seed.
class ThreadGenerator final : public RandomSource {
public:
    explicit ThreadGenerator(std::uint32_t seed) : engine_(seed) {}
    // Dropping 11 of 64 bits leaves the 53 a double holds exactly, so the largest result is (2^53
    // - 1) / 2^53 and rounding never gives 1.0.
    double NextSample() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    std::int64_t NextInRange(std::int64_t min, std::int64_t max) override {
        // The standard distribution includes both ends, hence max - 1; it needs min < max, which
        // NextExclusive64 ensures.
        return std::uniform_int_distribution<std::int64_t>(min, max - 1)(engine_);
    }

private:
    Engine engine_;
};

// Hands out seeds for the threads' engines. The constructor runs once, under the static
// initialisation in TheSeeder; after that, engine may be advanced only with lock held.
struct Seeder {
    std::mutex lock;
    Engine engine;
    Seeder() {
        std::array<std::byte, sizeof(std::uint32_t)> bytes;
        detail::FillStrongRandom(bytes);
        std::uint32_t seed;
        std::memcpy(&seed, bytes.data(), sizeof seed);
        engine.seed(seed);
    }
};

// Made on first use and never destroyed: a thread may draw its first number
// while the process exits.
Seeder& TheSeeder() {
    static Seeder* const seeder = new Seeder();
    return *seeder;
}

// Not owned: the scoped source must outlive its ScopedRandomSource. Null means the thread uses its
// own generator.
thread_local RandomSource* tls_source = nullptr;
thread_local std::optional<ThreadGenerator> tls_generator;

// The scoped source is looked up first, so a thread that draws only from one never creates an
// engine or touches the seeder.
RandomSource& Source() {
    if (tls_source) return *tls_source;
    if (!tls_generator) {
        Seeder& seeder = TheSeeder();
        std::lock_guard guard(seeder.lock);
        // A non-negative 31-bit seed.
        tls_generator.emplace(static_cast<std::uint32_t>(seeder.engine() >> 33));
    }
    return *tls_generator;
}

// Truncation toward zero, saturated to the 32-bit range (NaN gives 0).
std::int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in single precision while 2147483647 is not, so the limits are compared as
    // powers of two. Converting a float outside the range would be undefined.
    if (value <= -0x1p31f) return std::numeric_limits<std::int32_t>::min();
    if (value >= 0x1p31f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Read failures by the kind names the log lines show.
std::string_view ReadFailureKind(int error) {
    switch (error) {
        case ENOENT: return "FileNotFoundException";
        case ENOTDIR: return "DirectoryNotFoundException";
        case EACCES:
        case EPERM:
        case EISDIR: return "UnauthorizedAccessException";
        default: return "IOException";
    }
}

// The file's lines split at "\r\n", "\n" or "\r", a leading UTF-8 byte-order
// mark dropped; errno of a failure.
std::optional<std::vector<std::string>> ReadAllLines(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string content;
    std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A signal may interrupt the read before any data arrives; that is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // errno is saved before close, which may overwrite it. A directory gets this far:
            // opening it read-only succeeds and only the read fails, with EISDIR.
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);

    std::string_view text = content;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skipping the '\n' of a "\r\n" pair keeps it from ending a second, empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break counts only if there is some: "a\n" is one line, while "a\n\n" is
    // two, the second empty.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace

// The old source is saved before the new one is set, so scopes nest. They must end in reverse
// order and on the thread that made them, since the pointer is per thread.
ScopedRandomSource::ScopedRandomSource(RandomSource& source) : previous_(tls_source) { tls_source = &source; }
ScopedRandomSource::~ScopedRandomSource() { tls_source = previous_; }

std::int64_t RandomGenerator::NextExclusive64(std::int64_t min, std::int64_t max) {
    if (min > max) {
        throw platform::errors::MakeArgumentOutOfRangeError("min", "'min' cannot be greater than max.");
    }
    return min == max ? min : Source().NextInRange(min, max);
}

std::int32_t RandomGenerator::NextInt() {
    return static_cast<std::int32_t>(NextExclusive64(0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t RandomGenerator::NextExclusive(std::int32_t min, std::int32_t max) {
    return static_cast<std::int32_t>(NextExclusive64(min, max));
}

std::int32_t RandomGenerator::NextInclusive(std::int32_t min, std::int32_t max) {
    return static_cast<std::int32_t>(NextExclusive64(min, std::int64_t{max} + 1));
}

// The casts select the signed overload. A bound of 3000000000 becomes -1294967296, so with a min
// of 0 the range is rejected.
std::uint32_t RandomGenerator::NextExclusive(std::uint32_t min, std::uint32_t max) {
    return static_cast<std::uint32_t>(NextExclusive(static_cast<std::int32_t>(min), static_cast<std::int32_t>(max)));
}

std::uint32_t RandomGenerator::NextInclusive(std::uint32_t min, std::uint32_t max) {
    return static_cast<std::uint32_t>(NextInclusive(static_cast<std::int32_t>(min), static_cast<std::int32_t>(max)));
}

double RandomGenerator::NextDouble() { return Source().NextSample(); }
double RandomGenerator::NextDouble(double min, double max) { return (max - min) * NextDouble() + min; }
float RandomGenerator::NextFloat() { return static_cast<float>(NextDouble()); }
float RandomGenerator::NextFloat(float min, float max) { return (max - min) * NextFloat() + min; }
bool RandomGenerator::NextBool() { return NextDouble() > 0.5; }
// The strict comparison makes a chance of 0 always fail, and 1.0 always succeed because the sample
// stays below 1.
bool RandomGenerator::Roll(double successChance) { return NextDouble() < successChance; }
bool RandomGenerator::Roll(float successChance) { return NextFloat() < successChance; }

std::string RandomGenerator::RandomHexColor() {
    std::string color;
    for (int i = 0; i < 6; ++i) {
        const std::int32_t d = NextInclusive(0, 15);
        // Adding 87 takes 10 to 97, 'a', and 15 to 102, 'f'.
        color.push_back(static_cast<char>(d <= 9 ? '0' + d : d + 87));
    }
    return color;
}

// The file is read in full on every call, so changes on disk take effect at the next one.
std::string RandomGenerator::RandomLineInFile(const std::string& path) {
    int error = 0;
    const auto lines = ReadAllLines(path, error);
    if (!lines) {
        logging::Logger::LogError("Encountered an " + std::string(ReadFailureKind(error)) +
                                  " exception when reading file '" + path + "': " + std::strerror(error));
        return {};
    }
    return PickRandom(*lines);
}

// Members that share a value are listed once each, which raises that value's chance. When all are
// excluded the result is 0, even if no member has that value.
std::int32_t RandomGenerator::PickRandomEnum(const reflection::EnumDesc& type,
                                             std::span<const std::int32_t> excluded) {
    std::vector<std::int32_t> values;
    values.reserve(type.members.size());
    for (const auto& m : type.members) values.push_back(m.value);
    return PickRandomUnsafe(values, excluded);
}

std::vector<double> RandomGenerator::GenerateToMeetSum(std::int32_t nValues, double targetSum, double variation) {
    // Leaves before the division by nValues. The zero bounds go unused: a count of 0 gives an
    // empty list and a negative one raises the error.
    if (nValues <= 0) return GenerateToMeetSum(nValues, targetSum, 0.0, 0.0);
    const double mean = targetSum / nValues;
    return GenerateToMeetSum(nValues, targetSum, mean * (1 - variation), mean * (1 + variation));
}

std::vector<double> RandomGenerator::GenerateToMeetSum(std::int32_t nValues, double targetSum, double minVal,
                                                       double maxVal) {
    if (nValues < 0) ThrowArgumentOutOfRange("nValues");
    std::vector<double> values(static_cast<std::size_t>(nValues));
    double sum = 0, lo = minVal, hi = maxVal;
    for (std::int32_t i = 0; i < nValues; ++i) {
        const double rest = nValues - i - 1;
        // The lower bound is what must be taken now if all later values are at their highest, the
        // upper bound the reverse. With 4 values, target 10 and bounds 0 to 5, draws of 1, 2 and 3
        // leave the last with 4 to 4, so it is forced.
        const double newLo = std::max(lo, targetSum - hi * rest - sum);
        const double newHi = std::min(hi, targetSum - lo * rest - sum);
        values[static_cast<std::size_t>(i)] = NextDouble(newLo, newHi);
        sum += values[static_cast<std::size_t>(i)];
        lo = newLo;
        hi = newHi;
    }
    // Later values depend on the earlier ones and the last is forced; shuffling keeps that from
    // showing in the positions.
    Shuffle(values);
    return values;
}

std::vector<std::int32_t> RandomGenerator::GenerateToMeetSum(std::int32_t nValues, float targetSum,
                                                             std::int32_t minVal, std::int32_t maxVal) {
    if (nValues < 0) ThrowArgumentOutOfRange("nValues");
    std::vector<std::int32_t> values(static_cast<std::size_t>(nValues));
    // Products and the running sum in 64 bits, so large bounds cannot overflow.
    std::int64_t sum = 0;
    std::int32_t lo = minVal, hi = maxVal;
    for (std::int32_t i = 0; i < nValues; ++i) {
        const std::int64_t rest = nValues - i - 1;
        const auto bound = [&](std::int32_t other) {
            // Truncation drops a fraction of the target: one value for 10.5 within 0 to 20 gets
            // both bounds 10, so the result is 10.
            return TruncateToInt32(targetSum - static_cast<float>(other * rest) - static_cast<float>(sum));
        };
        const std::int32_t newLo = std::max(lo, bound(hi));
        const std::int32_t newHi = std::min(hi, bound(lo));
        values[static_cast<std::size_t>(i)] = NextInclusive(newLo, newHi);
        sum += values[static_cast<std::size_t>(i)];
        lo = newLo;
        hi = newHi;
    }
    Shuffle(values);
    return values;
}

// The throwing and warning helpers live here so that the header's templates need neither the error
// nor the logging headers.
void RandomGenerator::ThrowIndexOutOfRange() {
    throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
}

void RandomGenerator::ThrowArgumentOutOfRange(std::string_view parameter) {
    throw platform::errors::MakeArgumentOutOfRangeError(parameter);
}

void RandomGenerator::WarnPickFoundNothing(std::int32_t count) {
    logging::Logger::LogWarning("Pick found no element in arr with length {0} and excluded elements length!", count);
}

void RandomGenerator::WarnWeightedFoundNothing(std::int32_t count) {
    logging::Logger::LogWarning("PickWeighted found no element in arr with length {0}!", count);
}

}  // namespace common::random

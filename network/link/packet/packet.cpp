/*
 * Converts packet headers and identify bodies between their fields and wire bytes. Writers fill an
 * array of 32-bit words through a StreamWriter, flush it and copy the words out as bytes; readers
 * run matching Serialization calls over a StreamReader. SerializeHeader serves both directions
 * with one field list, so header encoding and decoding keep the same layout.
 */
#include "network/link/packet/packet.h"

#include "network/link/serialization/serialization.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/errors/errors.h"

namespace network::link::packet {

using serialization::CopyBytesToWords;
using serialization::CopyWordsToBytes;
using serialization::Serialization;
using serialization::StreamReader;
using serialization::StreamWriter;
using serialization::WordsForBytes;

bool Packet::SerializeHeader(serialization::Stream& stream) {
    // This order is the wire layout, so both ends depend on it: {1, 7, 16, 1} becomes 01 07 00 10
    // 00 00 00 01 00.
    return Serialization::SerializeUInt8(stream, type) &&
           Serialization::SerializeUInt16(stream, clientId) &&
           Serialization::SerializeUInt32(stream, length) &&
           Serialization::SerializeUInt16(stream, seq_no);
}

std::array<std::uint8_t, 9> EncodeHeader(const Packet& header) {
    std::array<std::uint32_t, 3> words{};
    StreamWriter writer(words);
    // SerializeHeader is not const, since reading assigns the fields, so a copy is written.
    Packet fields = header;
    fields.SerializeHeader(writer);  // 72 bits always fit 96
    // 72 bits leave 8 in a partly filled third word, which must reach the array before the copy
    // below.
    writer.Flush();
    std::array<std::uint8_t, 9> bytes{};
    CopyWordsToBytes(words, bytes);
    return bytes;
}

Packet DecodeHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Packet::GetHeaderSize())
        throw platform::errors::MakeArgumentOutOfRangeError("bytes", "A header takes 9 bytes.");
    std::array<std::uint32_t, 3> words{};
    CopyBytesToWords(bytes.first(Packet::GetHeaderSize()), words);
    StreamReader reader(words, 12, Packet::GetHeaderSize());
    Packet header;
    header.SerializeHeader(reader);  // 9 bytes always hold the fields
    return header;
}

std::vector<std::uint8_t> CreateIdentifyBody(std::string_view id) {
    if (id.size() > UINT32_MAX - 8)
        throw platform::errors::MakeArgumentOutOfRangeError("id", "The id is too long.");
    // Sized from the UTF-8 byte count: the count's word, then the bytes.
    std::vector<std::uint32_t> words(1 + WordsForBytes(id.size()), 0);
    StreamWriter writer(words);
    // SerializeString takes a string it could also read into, so the view is copied first.
    std::string text(id);
    Serialization::SerializeString(writer, text);  // sized to fit
    // The body is cut to the bytes written: "abc" takes two words but only 4 + 3 = 7 bytes.
    std::vector<std::uint8_t> body(writer.GetBufferPosition());
    writer.Flush();
    CopyWordsToBytes(words, body);
    return body;
}

bool ReadIdentifyBody(StreamReader& reader, std::string& id) {
    return Serialization::SerializeString(reader, id);
}

std::array<std::uint8_t, 2> CreateIdentifyAnswerBody(std::uint16_t clientId) {
    std::array<std::uint32_t, Constants::ID_RESPONSE_BUFFER_SIZE> words{};
    StreamWriter writer(words);
    Serialization::SerializeUInt16(writer, clientId);
    writer.Flush();
    std::array<std::uint8_t, 2> body{};
    CopyWordsToBytes(words, body);
    return body;
}

bool ReadIdentifyAnswerBody(StreamReader& reader, std::uint16_t& clientId) {
    return Serialization::SerializeUInt16(reader, clientId);
}

}  // namespace network::link::packet

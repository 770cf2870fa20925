/*
 * Reads WAV bytes into float samples, writes floats back as WAV, and adds one sound to another.
 * Reading walks the chunks of a file held whole in memory and decodes only once the layout is
 * known; writing builds the whole file in a string first. Samples are interleaved, so reading and
 * mixing keep to whole frames.
 */
#include "wav.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace bake {

namespace {

// WAV numbers are little-endian. The top byte is cast first, since shifting it as an int could run
// into the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v));
    s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool ReadWav(const std::string& path, Audio& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    // Chunks of other kinds are skipped, and fmt may follow data, as nothing is decoded until the
    // loop ends.
    for (size_t pos = 12; pos + 8 <= d.size();) {
        uint32_t size = U32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        size_t avail = d.size() - pos - 8;
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = U16(body + 24);  // extensible: sub-format
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            data = body;
            dataSize = std::min<size_t>(size, avail);  // a writer that streamed may leave the size unset
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    bool known = (format == 1 && (bits == 16 || bits == 24 || bits == 32)) || (format == 3 && bits == 32);
    if (!data || channels < 1 || rate == 0 || !known) {
        error = path + ": unsupported WAV layout";
        return false;
    }
    int bytes = bits / 8;
    size_t count = dataSize / bytes;
    // Drops a cut-off last frame: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
    count -= count % channels;
    out.rate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = data + i * bytes;
        float v = 0;
        if (format == 3) {
            uint32_t raw = U32(p);
            std::memcpy(&v, &raw, 4);
        } else if (bits == 16) {
            v = static_cast<int16_t>(U16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the word so that the sign bit lands in place:
            // 0x800000 becomes 0x80000000, which is -1 after the division.
            int32_t s = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24);
            v = static_cast<float>(s / 2147483648.0);
        } else {
            v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
        }
        out.samples[i] = v;
    }
    return true;
}

bool WriteWav(const std::string& path, const Audio& audio, std::string& error) {
    std::string s = "RIFF";
    uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 4);
    // The RIFF size leaves out the file's first 8 bytes: 400 bytes of samples give 436 here in a
    // file of 444.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 3);
    Put16(s, static_cast<uint16_t>(audio.channels));
    Put32(s, static_cast<uint32_t>(audio.rate));
    Put32(s, static_cast<uint32_t>(audio.rate * audio.channels * 4));
    Put16(s, static_cast<uint16_t>(audio.channels * 4));
    Put16(s, 32);
    s += "data";
    Put32(s, dataBytes);
    size_t head = s.size();
    s.resize(head + dataBytes);
    std::memcpy(s.data() + head, audio.samples.data(), dataBytes);
    std::ofstream out(path, std::ios::binary);
    out << s;
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void MixInto(Audio& a, const Audio& b, double atSeconds, double gain) {
    // Rounded to a whole frame before the channels are counted in, so left and right stay in
    // place: 0.5 s at 48000 in stereo is frame 24000, sample 48000.
    size_t offset = static_cast<size_t>(atSeconds * a.rate + 0.5) * a.channels;
    if (a.samples.size() < offset + b.samples.size()) a.samples.resize(offset + b.samples.size(), 0.0f);
    // Sums are not limited, so loud parts can pass 1.
    for (size_t i = 0; i < b.samples.size(); ++i) a.samples[offset + i] += static_cast<float>(b.samples[i] * gain);
}

}  // namespace bake

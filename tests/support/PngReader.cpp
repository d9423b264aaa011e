#include "support/PngReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace spanfall::test {

namespace {

uint32_t Read32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t Crc(const uint8_t* data, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

} // namespace

std::vector<int> PngImage::At(int x, int yFromBottom) const {
    int row = height - 1 - yFromBottom;
    size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(channels);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

PngImage ReadPng(const std::string& path) {
    PngImage img;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) {
        img.error = "not a PNG: " + path;
        return img;
    }
    std::vector<uint8_t> z;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        uint32_t length = Read32(&bytes[at]);
        if (at + 12 + length > bytes.size()) {
            img.error = "truncated chunk";
            return img;
        }
        std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const uint8_t* data = &bytes[at + 8];
        if (Crc(&bytes[at + 4], length + 4) != Read32(data + length)) {
            img.error = "bad CRC in " + type;
            return img;
        }
        if (type == "IHDR") {
            img.width = static_cast<int>(Read32(data));
            img.height = static_cast<int>(Read32(data + 4));
            img.channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
            if (data[8] != 8 || img.channels == 0) {
                img.error = "unsupported pixel format";
                return img;
            }
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + length);
        }
        at += 12 + length;
    }
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size() || (z[p] & 0x06) != 0) {
            img.error = "not a stored deflate stream";
            return img;
        }
        last = z[p] & 1;
        size_t n = z[p + 1] | (size_t{z[p + 2]} << 8);
        p += 5;
        if (p + n > z.size()) {
            img.error = "truncated deflate block";
            return img;
        }
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p),
                   z.begin() + static_cast<std::ptrdiff_t>(p + n));
        p += n;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    if (p + 4 > z.size() || Read32(&z[p]) != ((b << 16) | a)) {
        img.error = "bad Adler sum";
        return img;
    }
    size_t rowBytes = static_cast<size_t>(img.width) * static_cast<size_t>(img.channels);
    if (raw.size() != (rowBytes + 1) * static_cast<size_t>(img.height)) {
        img.error = "pixel data does not match the size";
        return img;
    }
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = &raw[static_cast<size_t>(y) * (rowBytes + 1)];
        if (row[0] != 0) {
            img.error = "unsupported row filter";
            return img;
        }
        img.pixels.insert(img.pixels.end(), row + 1, row + 1 + rowBytes);
    }
    return img;
}

} // namespace spanfall::test

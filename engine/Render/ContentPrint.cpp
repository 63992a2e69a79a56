/*
 * Folds values into a running 64-bit state that depends on their order as well as their content.
 * The float and text overloads end in the integer Add, as does AddBytes, which cuts data into
 * 8-byte words. NewSerial is independent of this and just counts.
 */
#include "engine/Render/ContentPrint.h"

#include "engine/Render/Mesh.h"

#include <atomic>
#include <bit>
#include <cstring>

namespace ds {

namespace {

// One step of a 64-bit mix with good avalanche (splitmix64's finaliser).
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

template <typename T>
void AddVector(ContentPrint& print, const std::vector<T>& values) {
    // The count keeps neighbouring arrays apart, so an element moved from the end of one to the
    // start of the next changes what is hashed.
    print.Add(static_cast<std::uint64_t>(values.size()));
    print.AddBytes(values.data(), values.size() * sizeof(T));
}

}  // namespace

ContentPrint& ContentPrint::Add(std::uint64_t value) {
    // Mix turns 0 into 0, so the added constant keeps a zero value from feeding zero into the
    // state.
    state_ = Mix(state_ ^ Mix(value + 0x632BE59BD9B4E019ull));
    return *this;
}

ContentPrint& ContentPrint::Add(float value) {
    // The bit pattern is hashed, so 0.0 and -0.0 give different prints.
    return Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}

ContentPrint& ContentPrint::Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    return AddBytes(text.data(), text.size());
}

ContentPrint& ContentPrint::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        Add(word);
    }
    if (i < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, size - i);
        // The tail's length, 1 to 7, goes into the high bits, so "abc" differs from "abc" followed
        // by a zero byte.
        Add(word ^ (static_cast<std::uint64_t>(size - i) << 59));
    }
    return *this;
}

std::uint64_t ContentPrint::OfMesh(const Mesh& mesh) {
    ContentPrint print;
    AddVector(print, mesh.positions);
    AddVector(print, mesh.normals);
    AddVector(print, mesh.uvs);
    AddVector(print, mesh.colors);
    AddVector(print, mesh.indices);
    return print.Value();
}

std::uint64_t ContentPrint::NewSerial() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order suffices, as only the number itself must be unique.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace ds

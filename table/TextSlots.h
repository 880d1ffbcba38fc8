// Texts of numbers that come back from update to update, kept in numbered
// slots: a slot holds the text of the double last written through it and is
// made afresh whenever the double's bits differ, so a caller that picks its
// slots badly loses time, never correctness.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantrel::table {

class TextSlots {
public:
    // count slots of room bytes each.
    TextSlots(std::size_t count, std::size_t room) : room_(room), bits_(count), sizes_(count), texts_(count * room) {}

    std::size_t Count() const { return bits_.size(); }

    // The text of value kept in slot, written by write(char* out, double
    // value), which returns the end of at most room bytes, when the slot
    // holds another value or none.
    template <typename Write>
    std::string_view Get(std::size_t slot, double value, Write write) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        char* const text = texts_.data() + slot * room_;
        if (sizes_[slot] == 0 || bits_[slot] != bits) {
            bits_[slot] = bits;
            sizes_[slot] = static_cast<std::uint16_t>(write(text, value) - text);
        }
        return {text, sizes_[slot]};
    }

private:
    std::size_t room_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint16_t> sizes_;  // 0 marks an empty slot: no number's text is empty
    std::vector<char> texts_;
};

}  // namespace vantrel::table

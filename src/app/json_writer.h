#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

// A small streaming JSON writer: keys stay in the order they are written, texts are written as
// given (they must be UTF-8), commas and nesting are tracked.
class JsonWriter {
public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // Starts a member of the enclosing object; the value follows.
    JsonWriter& key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(int64_t number);
    void value(int number) { value(static_cast<int64_t>(number)); }
    void value(uint32_t number) { value(static_cast<int64_t>(number)); }
    void value(bool flag);
    // Written with the fewest digits that read back as the same double.
    void value(double number);
    void null();

    const std::string& text() const { return out_; }

private:
    void before_value();
    void write_string(std::string_view text);

    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written into it yet
    bool after_key_ = false;
};

}  // namespace kelvaro

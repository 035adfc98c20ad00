// Feeds arbitrary bytes to the save file reader, then reads every key of whatever it accepted
// as each type. Nothing may crash, leak or trip a sanitizer, and what the store writes back
// must read back as the same document.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/save/SaveStore.hpp"

namespace {

// Only floating-point and text members: nlohmann's own cast of a JSON float into an integer
// member is unchecked (see SaveStore.hpp), and that is not the reader under test.
struct FuzzRecord {
    std::string name;
    bool active = false;
    float weight = 0.0f;
    std::vector<double> samples;
    std::map<std::string, std::string> tags;
    std::vector<std::vector<std::string>> pages;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FuzzRecord, name, active, weight, samples, tags, pages)

class SilentSink : public engine::LogSink {
public:
    void Write(engine::LogLevel, std::string_view) override {}
};

enum class Reader { Int, Float, Bool, String, Record, Has };

void ReadEveryKey(engine::SaveStore& store, Reader reader) {
    for (const std::string& key : store.Keys()) {
        switch (reader) {
            case Reader::Int:
                (void)store.LoadInt(key, 1);
                break;
            case Reader::Float:
                (void)store.LoadFloat(key, 1.0f);
                break;
            case Reader::Bool:
                (void)store.LoadBool(key, true);
                break;
            case Reader::String:
                (void)store.LoadString(key, "default");
                break;
            case Reader::Record:
                // Saved back as read; may be refused (a weight beyond float range), never thrown.
                if (const auto record = store.LoadRecord<FuzzRecord>(key))
                    (void)store.SaveRecord(key, *record);
                break;
            case Reader::Has:
                (void)store.TypeOf(key);
                break;
        }
    }
}

// What the store writes is always readable, whole, and writes back identically.
void CheckWrittenBack(const engine::SaveStore& store) {
    const std::string text = store.DocumentText();
    auto document = engine::SaveStore::ParseDocument(text);
    if (!document || !document->malformed.empty()) __builtin_trap();
    engine::SaveStore again(std::move(*document));
    if (again.Keys() != store.Keys() || again.DocumentText() != text) __builtin_trap();
}

// Ints and floats taken from the input come back bit for bit through the text.
void CheckScalarsRoundTrip(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return;
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    engine::SaveStore store;
    store.SaveInt("i", std::bit_cast<int>(bits));
    store.SaveFloat("f", std::bit_cast<float>(bits));
    auto document = engine::SaveStore::ParseDocument(store.DocumentText());
    if (!document) __builtin_trap();
    engine::SaveStore reread(std::move(*document));
    if (reread.LoadInt("i") != std::bit_cast<int>(bits)) __builtin_trap();
    const float back = reread.LoadFloat("f");
    if (std::isnan(std::bit_cast<float>(bits)) ? !std::isnan(back)
                                               : std::bit_cast<std::uint32_t>(back) != bits)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSink sink;
    static const bool installed = (engine::Log::SetSink(&sink), true);
    (void)installed;

    CheckScalarsRoundTrip(data, size);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = engine::SaveStore::ParseDocument(bytes, &error);
    if (!document) return 0;
    for (Reader reader :
         {Reader::Int, Reader::Float, Reader::Bool, Reader::String, Reader::Record, Reader::Has}) {
        engine::SaveStore store(*document);
        ReadEveryKey(store, reader);
        // Whatever survived reads cleanly a second time and writes back whole.
        ReadEveryKey(store, reader);
        CheckWrittenBack(store);
        (void)store.Rejected().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}

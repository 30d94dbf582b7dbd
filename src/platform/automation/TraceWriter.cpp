/*
 * Writes a trace of the run as one JSON object per line: first the full state, then for later
 * frames only what changed. WriteInitial has to come before EndFrame, because it records the field
 * values that EndFrame compares with. Between calls, log lines collect in Capture, probe reports
 * in probes_ and changed keys in the store; the next line written takes them along and leaves
 * those lists empty.
 */
#include "platform/automation/TraceWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ads/AdCallLog.h"
#include "platform/automation/Utf8Text.h"
#include "platform/core/Engine.h"

namespace hc {

namespace {
using TraceJson = nlohmann::ordered_json;

// Floats are written with the shortest text that reads back as the same float (0.8, not 0.800000011920929).
TraceJson FloatJson(float v) {
    // JSON has no infinity or NaN, so such a value is shown as null.
    if (!std::isfinite(v)) return nullptr;
    // Going through text gives the double nearest to the short form: the float 0.8 is written as
    // 0.8, while a direct cast would bring out the float's extra digits.
    return std::stod(FormatFloat(v));
}

// `x` is taken by value, so decltype(x) is plain float and the comparison with float works. Bools
// and ints go into the JSON unchanged.
TraceJson ValueJson(const std::variant<bool, int, float>& v) {
    return std::visit(
        [](auto x) -> TraceJson {
            if constexpr (std::is_same_v<decltype(x), float>) {
                return FloatJson(x);
            } else {
                return x;
            }
        },
        v);
}

TraceJson Vec3Json(const Vector3& v) { return TraceJson::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

// A stored key as the trace shows it: its integer, number or text, or null once deleted.
TraceJson PrefJson(KeyValueStore& store, const std::string& key) {
    // The store returns nothing for a deleted key, which is how a deletion shows up as null among
    // the changed keys.
    std::optional<StoredValue> value = store.Get(key);
    if (!value) return nullptr;
    switch (value->Type()) {
        case ValueType::Int: return *value->AsInt();
        case ValueType::Float: return FloatJson(*value->AsFloat());
        case ValueType::String: return *value->AsString();
    }
    return nullptr;
}
// A copy of `j` whose texts and keys are well-formed UTF-8 (see Utf8Text.h).
TraceJson WithValidText(const TraceJson& j) {
    if (j.is_string()) return EscapeInvalidUtf8(j.get_ref<const std::string&>());
    if (j.is_array()) {
        TraceJson out = TraceJson::array();
        for (const TraceJson& item : j) out.push_back(WithValidText(item));
        return out;
    }
    if (j.is_object()) {
        TraceJson out = TraceJson::object();
        for (const auto& [key, value] : j.items()) out[EscapeInvalidUtf8(key)] = WithValidText(value);
        return out;
    }
    return j;
}

// Stored texts and log lines may hold bytes that are not UTF-8; the line is then written escaped.
void WriteLine(std::ostream& out, const TraceJson& line) {
    std::string text;
    // dump() throws on bytes that are not UTF-8. The escaped copy is made only then, so an
    // ordinary line costs a single dump.
    try {
        text = line.dump();
    } catch (const TraceJson::type_error&) {
        text = WithValidText(line).dump();
    }
    out << text << '\n';
}
}  // namespace

// Listens to the log for as long as it lives: the constructor registers it and the destructor
// takes it out, so the log keeps no pointer to a destroyed sink. Each text is copied, as a
// string_view does not own its characters.
struct TraceWriter::Capture final : LogSink {
    Capture() { Log::AddSink(this); }
    ~Capture() override { Log::RemoveSink(this); }
    void Write(LogLevel, std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// Log capture starts here, so messages logged before WriteInitial appear in the first line.
TraceWriter::TraceWriter(std::ostream& out, std::span<const NamedField> fields, ChangeTrackingStore& store)
    : out_(out), fields_(fields), store_(store), capture_(std::make_unique<Capture>()) {}

// Defined here, where Capture is a complete type, because the unique_ptr must be able to delete
// it.
TraceWriter::~TraceWriter() = default;

// Reports wait in probes_ until EndFrame writes them.
void TraceWriter::AddProbe(ProbeReport report) { probes_.push_back(std::move(report)); }

// Lists every watched field and every stored key, changed or not, so a reader can rebuild later
// states from the changes alone.
void TraceWriter::WriteInitial(const Engine& engine) {
    TraceJson line;
    line["f"] = engine.time().frameCount;
    line["t"] = FloatJson(static_cast<float>(engine.time().unscaledTime));
    line["scene"] = engine.ActiveScene().name;
    TraceJson global = TraceJson::object();
    lastValues_.clear();
    for (const NamedField& field : fields_) {
        FieldValue value = std::visit([](auto* p) -> FieldValue { return *p; }, field.value);
        global[std::string(field.name)] = ValueJson(value);
        lastValues_.push_back(value);
    }
    line["global"] = std::move(global);
    TraceJson prefs = TraceJson::object();
    for (const std::string& key : store_.Keys()) prefs[key] = PrefJson(store_, key);
    // All keys have just been written, so the changes noted so far are dropped; otherwise the next
    // EndFrame would report them again.
    store_.TakeChangedKeys();
    line["prefs"] = std::move(prefs);
    // exchange moves the lines out and leaves an empty list for the next frame.
    if (!capture_->lines.empty()) line["log"] = std::exchange(capture_->lines, {});
    lastScene_ = engine.ActiveScene().name;
    WriteLine(out_, line);
}

// Gathers the changes first and adds the frame, time and scene only when there is something to
// write. A quiet frame leaves no line.
void TraceWriter::EndFrame(Engine& engine) {
    TraceJson line;
    bool changed = false;
    TraceJson global = TraceJson::object();
    for (size_t i = 0; i < fields_.size(); ++i) {
        FieldValue value = std::visit([](auto* p) -> FieldValue { return *p; }, fields_[i].value);
        // Compared once per frame, so a field that goes from 5 to 4 and back to 5 within a frame
        // is not reported.
        if (value != lastValues_[i]) {
            global[std::string(fields_[i].name)] = ValueJson(value);
            lastValues_[i] = value;
        }
    }
    if (!global.empty()) line["global"] = std::move(global);
    TraceJson prefs = TraceJson::object();
    for (const std::string& key : store_.TakeChangedKeys()) prefs[key] = PrefJson(store_, key);
    if (!prefs.empty()) line["prefs"] = std::move(prefs);
    if (!capture_->lines.empty()) line["log"] = std::exchange(capture_->lines, {});
    if (auto loads = engine.TakeLoadRequests(); !loads.empty()) line["loads"] = loads;
    if (auto ads = AdCallLog::Take(); !ads.empty()) line["ads"] = ads;
    if (!probes_.empty()) {
        TraceJson probe = TraceJson::object();
        // Reports are keyed by probe name: of two probes with the same name in one frame, the
        // later one stays. An object that was not found gets only "found": false.
        for (const ProbeReport& p : probes_) {
            TraceJson entry = {{"found", p.found}};
            if (p.found) {
                entry["object"] = p.objectName;
                entry["active"] = p.active;
                entry["pos"] = Vec3Json(p.position);
                entry["euler"] = Vec3Json(p.euler);
                for (const auto& [key, value] : p.values) entry[key] = value;
            }
            probe[p.name] = std::move(entry);
        }
        probes_.clear();
        line["probe"] = std::move(probe);
    }
    changed = !line.empty() || engine.ActiveScene().name != lastScene_;
    if (!changed) return;
    lastScene_ = engine.ActiveScene().name;
    // The ordered JSON keeps insertion order, so starting a new object puts f, t and scene in
    // front of the changes, as in the first line.
    TraceJson full;
    full["f"] = engine.time().frameCount;
    full["t"] = FloatJson(static_cast<float>(engine.time().unscaledTime));
    full["scene"] = lastScene_;
    full.update(line);
    WriteLine(out_, full);
}

}  // namespace hc

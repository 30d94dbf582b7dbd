#pragma once
// Writes the run's trace: one JSON line per frame in which something watched changed
// (shared game state, stored keys, log lines, scene loads, ad calls, probes). The first
// line holds the initial value of everything watched.
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/automation/ChangeTrackingStore.h"
#include "platform/automation/NamedField.h"
#include "platform/core/Log.h"
#include "platform/math/Types.h"

namespace hc {

class Engine;

struct ProbeReport {
    std::string name;        // as the script asked: a tag or a name
    std::string objectName;  // of the object found
    bool found = false;
    bool active = false;
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};
    // Values the game adds about the object, by name.
    std::vector<std::pair<std::string, double>> values;
};

class TraceWriter {
public:
    TraceWriter(std::ostream& out, std::span<const NamedField> fields, ChangeTrackingStore& store);
    ~TraceWriter();

    void WriteInitial(const Engine& engine);
    void AddProbe(ProbeReport report);
    // Call once after each frame.
    void EndFrame(Engine& engine);

private:
    using FieldValue = std::variant<bool, int, float>;
    struct Capture;

    std::ostream& out_;
    std::span<const NamedField> fields_;
    std::vector<FieldValue> lastValues_;
    ChangeTrackingStore& store_;
    std::unique_ptr<Capture> capture_;
    std::vector<ProbeReport> probes_;
    std::string lastScene_;
};

}  // namespace hc

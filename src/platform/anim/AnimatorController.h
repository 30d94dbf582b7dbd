#pragma once
// A state machine built in code and shared by every animator that plays it: parameters with
// defaults, layers of states and the transitions between them. Each animator keeps its own
// parameter values and play position.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorLayer.h"
#include "platform/anim/AnimatorParameter.h"

namespace hc {

class AnimatorController {
  public:
    explicit AnimatorController(std::string controllerName = "") : name(std::move(controllerName)) {}

    std::string name;

    // Parameters. Adding a name twice keeps the first.
    void AddBool(std::string parameter, bool defaultValue = false);
    void AddInt(std::string parameter, int defaultValue = 0);
    void AddFloat(std::string parameter, float defaultValue = 0);
    void AddTrigger(std::string parameter);
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    int ParameterIndex(std::string_view parameter) const;  // -1 when unknown

    // Layers. The first state added to a controller without layers creates "Base Layer".
    AnimatorLayer& AddLayer(std::string layerName, float weight = 1);
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    AnimatorLayer& Layer(int index) { return layers_.at(static_cast<size_t>(index)); }
    const AnimatorLayer& Layer(int index) const { return layers_.at(static_cast<size_t>(index)); }
    int LayerIndex(std::string_view layerName) const;  // -1 when unknown

    // States. The first state of a layer is its entry state unless SetDefaultState says otherwise.
    AnimatorState& AddState(std::string stateName, PoseClip clip, float length = 1, int layer = 0);
    AnimatorState& AddBlendState(std::string stateName, BlendTree1D tree, float length = 1, int layer = 0);
    void SetDefaultState(std::string_view stateName, int layer = 0);
    int StateIndex(int layer, std::string_view stateName) const;  // -1 when unknown
    // By short name hash or "Layer.State" hash; -1 when unknown.
    int StateIndexByHash(int layer, int hash) const;

    // Transitions are tried any-state ones first, then those of the current state, each in the
    // order added; the first whose conditions hold fires. Unknown state names throw
    // std::invalid_argument: that is a mistake in the content, not a game situation.
    AnimatorTransition& AddTransition(std::string_view fromState, std::string_view toState, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string_view toState, int layer = 0);

    // Grows whenever parameters, layers or states are added; an animator that sees it change starts
    // over from the defaults, so build controllers before characters play them.
    std::uint64_t Revision() const { return revision_; }
    // True the first time a key is seen, so each problem is logged once per controller.
    bool FirstWarning(std::string_view key) const;

  private:
    void AddParameter(AnimatorParameter parameter);
    AnimatorLayer& LayerForStates(int layer);
    AnimatorState& AddStateTo(int layer, AnimatorState state);
    int RequireState(int layer, std::string_view stateName) const;

    std::vector<AnimatorParameter> parameters_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::deque<AnimatorLayer> layers_;
    std::uint64_t revision_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace hc

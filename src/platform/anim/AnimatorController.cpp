/*
 * Builds up a controller's parameters, layers, states and transitions and finds them again by name
 * or hash. The typed parameter adders all end in AddParameter and both state adders in AddStateTo,
 * so duplicate checks, hashes and the revision count are handled in one place. Transitions and
 * default states are stored as state indices within a layer, so a state has to be added before
 * anything refers to it. Plain lookups return -1 for an unknown name, while the building calls for
 * states and transitions throw.
 */
#include "platform/anim/AnimatorController.h"

#include <stdexcept>

#include "platform/anim/AnimatorHash.h"

namespace hc {

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    // A repeated name changes nothing, not even the revision: the first type and default stay,
    // even if the second call asked for another type.
    if (parameterIndex_.count(parameter.name)) return;
    // The index is the size before the push, so the first parameter gets 0 and the second 1. The
    // map must take its copy of the name before the move below empties it.
    parameterIndex_.emplace(parameter.name, static_cast<int>(parameters_.size()));
    parameters_.push_back(std::move(parameter));
    ++revision_;
}

void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string parameter, int defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string parameter) {
    AddParameter(AnimatorParameter{std::move(parameter), AnimatorParameterType::Trigger});
}

int AnimatorController::ParameterIndex(std::string_view parameter) const {
    auto it = parameterIndex_.find(parameter);
    return it == parameterIndex_.end() ? -1 : it->second;
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float weight) {
    AnimatorLayer& layer = layers_.emplace_back();
    layer.name = std::move(layerName);
    layer.defaultWeight = weight;
    ++revision_;
    return layer;
}

int AnimatorController::LayerIndex(std::string_view layerName) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

AnimatorLayer& AnimatorController::LayerForStates(int layer) {
    // Only layer 0 of an empty controller is created on demand. Asking for layer 1 there throws,
    // because no layer has been added yet.
    if (layers_.empty() && layer == 0) AddLayer("Base Layer");
    if (layer < 0 || layer >= LayerCount()) throw std::invalid_argument("animator layer does not exist");
    return layers_[static_cast<size_t>(layer)];
}

AnimatorState& AnimatorController::AddStateTo(int layer, AnimatorState state) {
    AnimatorLayer& l = LayerForStates(layer);
    // Names are unique per layer, not per controller. The check comes before the state is stored,
    // so a throw leaves the layer's states as they were.
    if (StateIndex(layer, state.name) >= 0) {
        throw std::invalid_argument("animator state '" + state.name + "' exists already in its layer");
    }
    state.shortNameHash = AnimatorHash(state.name);
    // The path uses the layer's name at this moment, for example "Base Layer.Run". Renaming the
    // layer later does not update the hash, so name layers before adding states.
    state.fullPathHash = AnimatorHash(l.name + "." + state.name);
    ++revision_;
    return l.states.emplace_back(std::move(state));
}

AnimatorState& AnimatorController::AddState(std::string stateName, PoseClip clip, float length, int layer) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.clip = std::move(clip);
    state.length = length;
    return AddStateTo(layer, std::move(state));
}

AnimatorState& AnimatorController::AddBlendState(std::string stateName, BlendTree1D tree, float length,
                                                 int layer) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.blendTree = std::move(tree);
    state.length = length;
    return AddStateTo(layer, std::move(state));
}

int AnimatorController::StateIndex(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::StateIndexByHash(int layer, int hash) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        // Both hashes are tested state by state, so if several states match, the one added first
        // wins.
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Turns the -1 of StateIndex into an exception. A normal return also proves that the layer index
// is in range, which is why the transition adders can index layers_ unchecked afterwards.
int AnimatorController::RequireState(int layer, std::string_view stateName) const {
    const int index = StateIndex(layer, stateName);
    if (index < 0) {
        throw std::invalid_argument("animator state '" + std::string(stateName) +
                                    "' does not exist in layer " + std::to_string(layer));
    }
    return index;
}

void AnimatorController::SetDefaultState(std::string_view stateName, int layer) {
    // The right side of an assignment is evaluated first, so a bad layer surfaces as the
    // invalid_argument of RequireState before at() is reached.
    layers_.at(static_cast<size_t>(layer)).defaultState = RequireState(layer, stateName);
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view fromState, std::string_view toState,
                                                      int layer) {
    AnimatorTransition t;
    // Both ends are resolved before anything is stored, so an unknown name cannot leave a
    // half-built transition behind.
    t.from = RequireState(layer, fromState);
    t.to = RequireState(layer, toState);
    return layers_[static_cast<size_t>(layer)].transitions.emplace_back(std::move(t));
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view toState, int layer) {
    AnimatorTransition t;
    // State indices start at 0, so the -1 of kAnyState cannot be mistaken for a real source state.
    t.from = AnimatorTransition::kAnyState;
    t.to = RequireState(layer, toState);
    return layers_[static_cast<size_t>(layer)].transitions.emplace_back(std::move(t));
}

bool AnimatorController::FirstWarning(std::string_view key) const {
    // The set's transparent comparison lets a repeated key be looked up without building a string;
    // only a new key allocates.
    if (warned_.find(key) != warned_.end()) return false;
    warned_.emplace(key);
    return true;
}

}  // namespace hc

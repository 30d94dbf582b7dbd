#pragma once
// Joint object names of the content's low-poly characters, shared by the clips that pose them.
namespace hc::HumanoidJoint {

inline constexpr const char* kHips = "hips";
inline constexpr const char* kSpine = "spine";
inline constexpr const char* kHead = "head";
inline constexpr const char* kUpperArmL = "upperArm.L";
inline constexpr const char* kLowerArmL = "lowerArm.L";
inline constexpr const char* kUpperArmR = "upperArm.R";
inline constexpr const char* kLowerArmR = "lowerArm.R";
inline constexpr const char* kUpperLegL = "upperLeg.L";
inline constexpr const char* kLowerLegL = "lowerLeg.L";
inline constexpr const char* kUpperLegR = "upperLeg.R";
inline constexpr const char* kLowerLegR = "lowerLeg.R";
// The object the animator sits on.
inline constexpr const char* kRoot = "";

}  // namespace hc::HumanoidJoint

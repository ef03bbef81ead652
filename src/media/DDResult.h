#pragma once
// Results of the display operations, after the codes the exam engine checks.
namespace kalvora {

enum class DDResult {
  kOk,             // done, or nothing to do
  kGeneric,        // a picture could not be decoded or copied
  kInvalidParams,  // a size of zero or less
  kOutOfMemory,
  kNotInitialised,  // the display has no buffers yet
};

}  // namespace kalvora

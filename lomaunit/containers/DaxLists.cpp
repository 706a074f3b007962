/*
 * Copies region nodes from an array or another list into a new list that the caller owns, and
 * registers the list class.
 */
#include "lomaunit/containers/DaxLists.h"

#include <memory>

#include "lomaunit/ModuleHooks.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TRegionNodeList, TCustomDataVector)

TRegionNodeList* TRegionNodeList::CreateFromRegionNodeArray(std::span<const TRegionNode> ANodes) {
  // Until release, the smart pointer owns the list, so an exception while a node is being added
  // frees it.
  auto List = std::make_unique<TRegionNodeList>();
  for (const TRegionNode& N : ANodes) List->AddItem(N);
  return List.release();
}

TRegionNodeList* TRegionNodeList::CreateFromRegionNodeList(const TRegionNodeList* AList) {
  auto List = std::make_unique<TRegionNodeList>();
  if (AList) List->AddDataVector(AList);
  return List.release();
}

TRegionNodeList* RegionNodeList(std::span<const TRegionNode> ANodes) {
  return TRegionNodeList::CreateFromRegionNodeArray(ANodes);
}

namespace modules {
void DaxListsInitialization() {
  RegisterLomaClasses<TRegionNodeList>();
}
}  // namespace modules

}  // namespace loma

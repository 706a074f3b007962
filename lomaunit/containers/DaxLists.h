#pragma once
// TRegionNodeList: a data vector of region nodes (52-byte TRegionNode items), with its own exception
// class. Its raw item block is an array of TRegionNode as the region routines take it. Stored form:
// that of the data vector, then the list's own version word, 256. The module registers
// TRegionNodeList when the library is loaded.
#include <span>

#include "lomaunit/containers/DaxTypes.h"
#include "lomaunit/containers/TypedList.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, ERegionNodeList, vcl::Exception, "")

class LOMA_UNIT_API TRegionNodeList : public TTypedList<TRegionNodeList, TRegionNode, ERegionNodeList, 256> {
  LOMA_DECLARE_CLASS()

 public:
  using TTypedList::TTypedList;
  // A new TRegionNodeList holding the nodes of the array / of AList (nil: none), in order.
  static TRegionNodeList* CreateFromRegionNodeArray(std::span<const TRegionNode> ANodes);
  static TRegionNodeList* CreateFromRegionNodeList(const TRegionNodeList* AList);

  TRegionNode GetRegNode(vcl::LongInt AIndex) const { return GetTypedItem(AIndex); }
  void SetRegNode(vcl::LongInt AIndex, const TRegionNode& ANode) { SetItem(AIndex, &ANode); }
  vcl::LongInt AddItem(const TRegionNode& ANode) { return Add(&ANode); }
  void InsertItem(vcl::LongInt AIndex, const TRegionNode& ANode) { AtInsert(AIndex, &ANode); }
  // The item block; valid until the capacity next changes, nil while it is 0.
  TRegionNode* GetRegionNodeArray() { return GetTypedArray(); }
  const TRegionNode* GetRegionNodeArray() const noexcept { return GetTypedArray(); }
};

// TRegionNodeList::CreateFromRegionNodeArray.
LOMA_UNIT_API TRegionNodeList* RegionNodeList(std::span<const TRegionNode> ANodes);
inline TRegionNodeList* RegionNodeList(std::initializer_list<TRegionNode> ANodes) {
  return RegionNodeList(std::span(ANodes));
}

}  // namespace loma

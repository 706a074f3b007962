#pragma once
// What a text format attribute needs of the edit that owns it: the edit's maximum text length, which
// follows the attribute's width. The platform's edit controls implement it; LomaUnit sees only this.

namespace vcl {

class IEditLength {
 public:
  // The maximum number of characters the edit accepts; 0 means unlimited.
  virtual int GetMaxLength() const = 0;
  virtual void SetMaxLength(int AValue) = 0;

 protected:
  ~IEditLength() = default;
};

}  // namespace vcl

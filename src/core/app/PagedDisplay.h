#pragma once
// The two pages of the display's flip chain as the screen flow and the exam
// engine see them. Every flip swaps the pages and inverts the page parity.
namespace kalvora {

class PagedDisplay {
 public:
  virtual ~PagedDisplay() = default;

  virtual void Clear() = 0;         // back page to black
  virtual void FillBackdrop() = 0;  // back page to the backdrop colour
  void Flip() {
    Present();
    parity_ ^= 1;
  }

  int parity() const { return parity_; }
  // Undoes the bookkeeping of one flip without showing anything.
  void InvertParity() { parity_ ^= 1; }

  void ClearPage() {
    Clear();
    Flip();
  }
  void ClearBothPages() {
    ClearPage();
    ClearPage();
  }
  void FillBackdropPage() {
    FillBackdrop();
    Flip();
  }
  void FillBothPagesWithBackdrop() {
    FillBackdropPage();
    FillBackdropPage();
  }
  // Before a modal screen: bring the black page back to the front first.
  void ClearOddPage() {
    if (parity_ == 1) ClearPage();
  }

 protected:
  virtual void Present() = 0;  // swap back and front and show the new front at once

 private:
  int parity_ = 0;
};

}  // namespace kalvora

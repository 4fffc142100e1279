// RAII wrappers for GDI objects and device contexts: each is released by its owner's
// destructor, on every path out of a paint, exceptions included.
#pragma once

#include <windows.h>

#include <utility>

namespace sorvane {

// A GDI object (font, brush, pen, bitmap, region, palette) the program created and must delete.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle h) : handle_(h) {}
  GdiObject(GdiObject&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& o) noexcept {
    if (this != &o) Reset(std::exchange(o.handle_, nullptr));
    return *this;
  }
  ~GdiObject() { Reset(); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives up ownership: the caller (or the window that now holds it) deletes it.
  Handle Release() { return std::exchange(handle_, nullptr); }
  void Reset(Handle h = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = h;
  }

 private:
  Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;
using Palette = GdiObject<HPALETTE>;

// An icon or a bitmap from LoadImage (or handed over by a host): destroyed as whichever it
// turns out to be, since a slot may hold either.
class LoadedImage {
 public:
  LoadedImage() = default;
  explicit LoadedImage(HANDLE h) : handle_(h) {}
  LoadedImage(LoadedImage&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  LoadedImage& operator=(LoadedImage&& o) noexcept {
    if (this != &o) Reset(std::exchange(o.handle_, nullptr));
    return *this;
  }
  ~LoadedImage() { Reset(); }
  LoadedImage(const LoadedImage&) = delete;
  LoadedImage& operator=(const LoadedImage&) = delete;

  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  HANDLE Release() { return std::exchange(handle_, nullptr); }
  void Reset(HANDLE h = nullptr) {
    if (handle_) {
      if (GetObjectType(handle_) == OBJ_BITMAP)
        DeleteObject(handle_);
      else
        DestroyIcon(static_cast<HICON>(handle_));
    }
    handle_ = h;
  }

 private:
  HANDLE handle_ = nullptr;
};

// Selects an object into a DC and puts the previous one back when it goes.
class SelectedObject {
 public:
  SelectedObject() = default;
  SelectedObject(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
  SelectedObject(SelectedObject&& o) noexcept
      : dc_(std::exchange(o.dc_, nullptr)), previous_(std::exchange(o.previous_, nullptr)) {}
  SelectedObject& operator=(SelectedObject&& o) noexcept {
    if (this != &o) {
      Restore();
      dc_ = std::exchange(o.dc_, nullptr);
      previous_ = std::exchange(o.previous_, nullptr);
    }
    return *this;
  }
  ~SelectedObject() { Restore(); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

  // Puts the previous object back now.
  void Restore() {
    if (previous_) SelectObject(dc_, previous_);
    previous_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// BeginPaint ... EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  ~PaintScope() { EndPaint(window_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_ = {};
  HDC dc_ = nullptr;
};

// GetDC ... ReleaseDC; a null window gives the screen's DC.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A DC the program made (CreateDC, CreateCompatibleDC) and deletes with DeleteDC.
class OwnedDC {
 public:
  OwnedDC() = default;
  explicit OwnedDC(HDC dc) : dc_(dc) {}
  OwnedDC(OwnedDC&& o) noexcept : dc_(std::exchange(o.dc_, nullptr)) {}
  OwnedDC& operator=(OwnedDC&& o) noexcept {
    if (this != &o) Reset(std::exchange(o.dc_, nullptr));
    return *this;
  }
  ~OwnedDC() { Reset(); }
  OwnedDC(const OwnedDC&) = delete;
  OwnedDC& operator=(const OwnedDC&) = delete;
  HDC dc() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  void Reset(HDC dc = nullptr) {
    if (dc_) DeleteDC(dc_);
    dc_ = dc;
  }

 private:
  HDC dc_ = nullptr;
};

// CreateCompatibleDC ... DeleteDC: the off-screen canvas of the custom controls.
class MemoryDC : public OwnedDC {
 public:
  explicit MemoryDC(HDC like) : OwnedDC(CreateCompatibleDC(like)) {}
};

// An off-screen canvas with a bitmap of its own selected into it: a memory DC compatible with
// a DC and a compatible bitmap of a size. Empty (false) when either could not be made. Going,
// it puts the DC's first bitmap back, then deletes its bitmap and the DC.
class BackBuffer {
 public:
  BackBuffer() = default;
  BackBuffer(HDC like, int width, int height) {
    OwnedDC dc(CreateCompatibleDC(like));
    if (!dc) return;
    Bitmap bitmap(CreateCompatibleBitmap(like, width, height));
    if (!bitmap) return;
    dc_ = std::move(dc);
    bitmap_ = std::move(bitmap);
    selection_ = SelectedObject(dc_.dc(), bitmap_.Get());
  }
  BackBuffer(BackBuffer&&) noexcept = default;
  BackBuffer& operator=(BackBuffer&& o) noexcept {
    if (this != &o) {
      Reset();
      dc_ = std::move(o.dc_);
      bitmap_ = std::move(o.bitmap_);
      selection_ = std::move(o.selection_);
    }
    return *this;
  }
  ~BackBuffer() { Reset(); }

  HDC dc() const { return dc_.dc(); }
  explicit operator bool() const { return static_cast<bool>(dc_); }
  void Reset() {
    selection_.Restore();
    bitmap_.Reset();
    dc_.Reset();
  }

 private:
  OwnedDC dc_;
  Bitmap bitmap_;
  SelectedObject selection_;
};

}  // namespace sorvane

#include "windows/Resources.h"

#include <algorithm>
#include <wincodec.h>
#include <windows.h>

namespace parzella::win {

namespace {

struct ResourceEntry {
    std::string_view path;
    int id;
};

// Written at build time from resources/, sorted by path; the .rc gives each file its number.
constexpr ResourceEntry kResources[] = {
#include "ResourceTable.inc"
};

// Releases a COM pointer at the end of its scope.
template <class T> struct Com {
    T* p = nullptr;
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p) p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

// WIC's factory for this thread. COM stays initialised on a thread that loads pictures (the GUI
// thread, where ShellExecuteW wants it too); one already initialised in another mode is used as it is.
IWICImagingFactory* imagingFactory() {
    thread_local IWICImagingFactory* factory = [] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        IWICImagingFactory* f = nullptr;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, reinterpret_cast<void**>(&f))))
            return static_cast<IWICImagingFactory*>(nullptr);
        return f;
    }();
    return factory;
}

} // namespace

std::span<const std::uint8_t> resourceFile(std::string_view path) {
    const auto* end = std::end(kResources);
    const auto* it = std::lower_bound(std::begin(kResources), end, path,
                                      [](const ResourceEntry& e, std::string_view p) { return e.path < p; });
    if (it == end || it->path != path) return {};
    const HMODULE exe = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(it->id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    // A loaded resource is part of the mapped exe: no need to free it, and it never moves.
    HGLOBAL loaded = LoadResource(exe, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(exe, found)};
}

draw::Image decodePicture(std::span<const std::uint8_t> png, draw::PixelOrder order) {
    IWICImagingFactory* factory = imagingFactory();
    if (!factory || png.empty() || png.size() > 0xffffffffu) return {};
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()))))
        return {};
    // Only the PNG decoder: these are our own pictures, nothing else is expected.
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.out())) ||
        FAILED(decoder->Initialize(stream.p, WICDecodeMetadataCacheOnDemand)))
        return {};
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.out()))) return {};
    // Straight (not premultiplied) B, G, R, A bytes: the 0xAARRGGBB words of the desktop's images.
    // No colour context is applied, so the samples come through as stored.
    Com<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom)))
        return {};
    UINT width = 0, height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 ||
        height > 16384)
        return {};
    draw::Image image(static_cast<int>(width), static_cast<int>(height), draw::PixelOrder::Word);
    const draw::Raster r = image.raster();
    const UINT stride = 4 * width;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, r.bits))) return {};
    if (order == draw::PixelOrder::Word) return image;
    draw::Image out(image.width(), image.height(), order);
    const draw::Raster o = out.raster();
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            o.setPixel(x, y, r.pixel(x, y));
    return out;
}

draw::Image loadPicture(std::string_view path, draw::PixelOrder order) {
    return decodePicture(resourceFile(path), order);
}

} // namespace parzella::win

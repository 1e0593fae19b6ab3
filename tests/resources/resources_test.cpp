// The Windows resources of each program, read from its .exe with the calls Windows and its shell
// use: the version block (every key of the Spanish string table, the numbers, the translation),
// icon 128 with its six sizes, each the art's picture pixel for pixel, and the manifest, which
// Windows must accept as an activation context.
#include <windows.h>
#include <shellapi.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourcePrograms.h"
#include "RumbexVersion.h"

namespace
{

// A program's own version texts; every other key reads the same in all of them.
struct ProgramTexts
{
    const char* file;
    const wchar_t* description;  // FileDescription
    const wchar_t* internalName; // InternalName
    const wchar_t* originalName; // OriginalFilename
};

const ProgramTexts kProgramTexts[] = {
    {"rumbex.exe", L"Aplicaci\u00f3n MFC rumbex", L"rumbex", L"rumbex.EXE"},
    {"portada.exe", L"Portada de rumbex", L"portada", L"portada.EXE"},
    {"rumbex-cli.exe", L"Conversi\u00f3n de coordenadas de rumbex en l\u00ednea de \u00f3rdenes",
     L"rumbex-cli", L"rumbex-cli.EXE"},
};

const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of("/\\") + 1);
}

const ProgramTexts* TextsOf(const std::string& path)
{
    for (const ProgramTexts& texts : kProgramTexts)
        if (FileName(path) == texts.file)
            return &texts;
    return nullptr;
}

std::wstring Widen(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                                        static_cast<int>(text.size()), wide.data(),
                                                        static_cast<int>(wide.size()))));
    return wide;
}

// The pixels of one image as 0xAARRGGBB, rows from the top.
using Pixels = std::vector<unsigned>;

Pixels IconPixels(HICON icon, int size)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return {};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    Pixels pixels;
    if (bitmap.bmWidth == size && bitmap.bmHeight == size)
    {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = size;
        format.bmiHeader.biHeight = -size;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        pixels.resize(static_cast<size_t>(size * size));
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(size), pixels.data(), &format,
                  DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
    }
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

// A PNG decoded by Windows' imaging component, an independent reader of the art.
Pixels PngPixels(const std::wstring& path)
{
    Pixels pixels;
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICBitmapSource* bgra = nullptr;
    UINT width = 0, height = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &bgra)) &&
        SUCCEEDED(bgra->GetSize(&width, &height)))
    {
        pixels.resize(width * height);
        if (FAILED(bgra->CopyPixels(nullptr, width * 4, width * height * 4,
                                    reinterpret_cast<BYTE*>(pixels.data()))))
            pixels.clear();
    }
    for (IUnknown* object : std::initializer_list<IUnknown*>{bgra, frame, decoder, factory})
        if (object)
            object->Release();
    return pixels;
}

// How many pixels differ: in transparency, or in colour where the pixel shows.
int Differences(const Pixels& got, const Pixels& expected)
{
    int count = 0;
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i)
    {
        const bool shown = expected[i] >> 24 != 0;
        count += (got[i] >> 24) != (expected[i] >> 24) || (shown && got[i] != expected[i]);
    }
    return count;
}

class Resources : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        m_strPath = Widen(GetParam());
        m_hModule = LoadLibraryExW(m_strPath.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_hModule, nullptr) << GetParam();
    }
    void TearDown() override
    {
        if (m_hModule)
            FreeLibrary(m_hModule);
    }

    // A resource's bytes; empty when the program has none of that type and id.
    std::string Resource(LPCWSTR type, int id) const
    {
        HRSRC found = FindResourceW(m_hModule, MAKEINTRESOURCEW(id), type);
        HGLOBAL loaded = found ? LoadResource(m_hModule, found) : nullptr;
        const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        return bytes ? std::string(bytes, SizeofResource(m_hModule, found)) : std::string();
    }

    std::wstring m_strPath;
    HMODULE m_hModule = nullptr;
};

TEST_P(Resources, VersionBlock)
{
    const ProgramTexts* texts = TextsOf(GetParam());
    ASSERT_NE(texts, nullptr) << "no expected version texts for " << GetParam();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(m_strPath.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(m_strPath.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const DWORD high = MAKELONG(RUMBEX_VERSION_MINOR, RUMBEX_VERSION_MAJOR);
    const DWORD low = MAKELONG(RUMBEX_VERSION_TWEAK, RUMBEX_VERSION_PATCH);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0C0A); // Spanish (Spain)
    EXPECT_EQ(translation[1], 1200);   // UTF-16

    const std::wstring version = std::to_wstring(RUMBEX_VERSION_MAJOR) + L", " +
                                 std::to_wstring(RUMBEX_VERSION_MINOR) + L", " +
                                 std::to_wstring(RUMBEX_VERSION_PATCH) + L", " +
                                 std::to_wstring(RUMBEX_VERSION_TWEAK);
    const struct
    {
        const wchar_t* key;
        std::wstring value;
    } rows[] = {
        {L"CompanyName", L""},
        {L"FileDescription", texts->description},
        {L"FileVersion", version},
        {L"InternalName", texts->internalName},
        {L"LegalTrademarks", L""},
        {L"OriginalFilename", texts->originalName},
        {L"ProductName", L"Aplicaci\u00f3n rumbex"},
        {L"ProductVersion", version},
    };
    for (const auto& row : rows)
    {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\0C0A04B0\\") + row.key;
        wchar_t* value = nullptr;
        UINT chars = 0;
        EXPECT_TRUE(
            VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &chars))
            << "no " << std::string(path.begin(), path.end());
        EXPECT_EQ(value ? std::wstring(value, wcsnlen(value, chars)) : L"?", row.value)
            << std::string(path.begin(), path.end());
    }
}

TEST_P(Resources, IconHoldsTheSixSizesOfTheArt)
{
    // GRPICONDIR: three words, then 14 bytes an image whose first byte is the width (0 for 256).
    const std::string group = Resource(RT_GROUP_ICON, 128);
    ASSERT_GE(group.size(), 6u) << "no icon 128";
    const auto* bytes = reinterpret_cast<const unsigned char*>(group.data());
    const size_t count = bytes[4] | bytes[5] << 8;
    ASSERT_EQ(group.size(), 6 + 14 * count);
    std::vector<int> sizes;
    for (size_t i = 0; i < count; ++i)
        sizes.push_back(bytes[6 + 14 * i] ? bytes[6 + 14 * i] : 256);
    EXPECT_EQ(sizes, std::vector<int>(std::begin(kIconSizes), std::end(kIconSizes)));

    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    for (int size : kIconSizes)
    {
        SCOPED_TRACE("icon of " + std::to_string(size) + " pixels");
        const Pixels art = PngPixels(Widen(RUMBEX_ART "/rumbex-" + std::to_string(size) + ".png"));
        ASSERT_EQ(art.size(), static_cast<size_t>(size * size)) << "the art does not read";
        auto* icon = static_cast<HICON>(
            LoadImageW(m_hModule, MAKEINTRESOURCEW(128), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        const Pixels got = IconPixels(icon, size);
        DestroyIcon(icon);
        ASSERT_EQ(got.size(), art.size()) << "not an image of that size";
        EXPECT_EQ(Differences(got, art), 0);
    }
    CoUninitialize();
}

// Explorer shows a program's first icon through the shell's extraction, at the large and the
// small icon size.
TEST_P(Resources, ShellFindsOneIconAtBothSizes)
{
    EXPECT_EQ(ExtractIconExW(m_strPath.c_str(), -1, nullptr, nullptr, 0), 1u);
    HICON large = nullptr, small = nullptr;
    ExtractIconExW(m_strPath.c_str(), 0, &large, &small, 1);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(IconPixels(large, GetSystemMetrics(SM_CXICON)).empty()) << "not the large size";
    EXPECT_FALSE(IconPixels(small, GetSystemMetrics(SM_CXSMICON)).empty()) << "not the small size";
    DestroyIcon(large);
    DestroyIcon(small);
}

TEST_P(Resources, ManifestAsksForCommonControls6AndPerMonitorDpi)
{
    const std::string manifest = Resource(RT_MANIFEST, 1);
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    for (const char* part : {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
                             "publicKeyToken=\"6595b64144ccf1df\"", ">true/pm</dpiAware>",
                             ">PerMonitorV2, PerMonitor</dpiAwareness>",
                             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;

    // Windows reads the manifest into an activation context when the program starts; one it
    // cannot parse, or whose dependency it cannot find, keeps the program from starting.
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = m_strPath.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE handle = CreateActCtxW(&context);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    if (handle != INVALID_HANDLE_VALUE)
        ReleaseActCtx(handle);
}

std::string TestName(const testing::TestParamInfo<const char*>& info)
{
    std::string name = FileName(info.param);
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, Resources, testing::ValuesIn(kResourcePrograms), TestName);

} // namespace

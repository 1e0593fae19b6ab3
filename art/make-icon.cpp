// Makes the Windows icon file (.ico) of the application icon from its PNG pictures:
//   make-icon OUT.ico IN.png...
// Pictures up to 128 pixels go in as 32-bit DIBs (colour with alpha, then the one-bit AND mask),
// the form every Windows since XP reads and the one Windows picks for its small icons; the
// 256-pixel picture goes in as a PNG, the form Windows has read since Vista and prefers at that
// size. Windows reads a PNG in an icon only as 32-bit RGBA, so every picture is decoded and the
// PNG written anew in that form, whatever palette or depth the source has.
//
// A build-time tool of the Windows build, run on the build machine; it needs only libpng.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

struct Picture
{
    int size = 0; // width and height in pixels
    Bytes rgba;   // top-down rows, 4 bytes a pixel
    Bytes entry;  // the image as the icon file stores it
};

void PutWord(Bytes& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutLong(Bytes& out, std::uint32_t v)
{
    PutWord(out, v & 0xFFFF);
    PutWord(out, v >> 16);
}

// Reads a square PNG of 1 to 256 pixels into 8-bit RGBA; an empty text on success.
std::string ReadPicture(const char* path, Picture& pic)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return image.message;
    if (image.width != image.height || image.width < 1 || image.width > 256)
    {
        png_image_free(&image);
        return "the picture is not square or is larger than 256 pixels";
    }
    image.format = PNG_FORMAT_RGBA;
    pic.size = static_cast<int>(image.width);
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr))
        return image.message;
    return {};
}

// The DIB of an icon image: a BITMAPINFOHEADER whose height counts both masks, the colour rows
// bottom-up in BGRA, then the AND mask bottom-up, a set bit for each fully transparent pixel,
// each row padded to 32 bits.
void MakeDib(Picture& pic)
{
    const int n = pic.size;
    const int maskRow = (n + 31) / 32 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(n * n * 4 + maskRow * n);
    Bytes& out = pic.entry;
    PutLong(out, 40);                                // biSize
    PutLong(out, static_cast<std::uint32_t>(n));     // biWidth
    PutLong(out, static_cast<std::uint32_t>(2 * n)); // biHeight: colour and mask
    PutWord(out, 1);                                 // biPlanes
    PutWord(out, 32);                                // biBitCount
    PutLong(out, 0);                                 // biCompression: BI_RGB
    PutLong(out, pixelBytes);                        // biSizeImage
    for (int i = 0; i < 4; ++i)
        PutLong(out, 0); // resolution and palette: none
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x)
        {
            const unsigned char* p = &pic.rgba[static_cast<size_t>((y * n + x) * 4)];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = n - 1; y >= 0; --y)
    {
        Bytes row(static_cast<size_t>(maskRow), 0);
        for (int x = 0; x < n; ++x)
            if (pic.rgba[static_cast<size_t>((y * n + x) * 4 + 3)] == 0)
                row[static_cast<size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

// The picture again as a PNG, in the 32-bit RGBA form an icon must hold; an empty text on success.
std::string MakePng(Picture& pic)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = static_cast<png_uint_32>(pic.size);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_get_memory_size(image, bytes, 0, pic.rgba.data(), 0, nullptr))
        return image.message;
    pic.entry.resize(bytes);
    if (!png_image_write_to_memory(&image, pic.entry.data(), &bytes, 0, pic.rgba.data(), 0,
                                   nullptr))
        return image.message;
    pic.entry.resize(bytes);
    return {};
}

// ICONDIR, one 16-byte ICONDIRENTRY a picture, then the images in the same order.
Bytes MakeIconFile(const std::vector<Picture>& pictures)
{
    Bytes out;
    PutWord(out, 0); // reserved
    PutWord(out, 1); // type: icon
    PutWord(out, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (const Picture& pic : pictures)
    {
        const auto side = static_cast<unsigned char>(pic.size == 256 ? 0 : pic.size);
        out.insert(out.end(), {side, side, 0, 0}); // width, height, no palette, reserved
        PutWord(out, 1);                           // planes
        PutWord(out, 32);                          // bits a pixel
        PutLong(out, static_cast<std::uint32_t>(pic.entry.size()));
        PutLong(out, offset);
        offset += static_cast<std::uint32_t>(pic.entry.size());
    }
    for (const Picture& pic : pictures)
        out.insert(out.end(), pic.entry.begin(), pic.entry.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: make-icon OUT.ico IN.png...\n");
        return 2;
    }
    std::vector<Picture> pictures(static_cast<size_t>(argc - 2));
    for (int i = 2; i < argc; ++i)
    {
        Picture& pic = pictures[static_cast<size_t>(i - 2)];
        std::string message = ReadPicture(argv[i], pic);
        if (message.empty() && pic.size == 256)
            message = MakePng(pic);
        else if (message.empty())
            MakeDib(pic);
        if (!message.empty())
        {
            std::fprintf(stderr, "make-icon: %s: %s\n", argv[i], message.c_str());
            return 1;
        }
    }
    const Bytes file = MakeIconFile(pictures);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out))
    {
        std::fprintf(stderr, "make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

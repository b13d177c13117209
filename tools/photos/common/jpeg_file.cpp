// SPDX-License-Identifier: MIT
// Qt's JPEG writer offers a quality and nothing about colour sampling, so
// the full-colour files go through libjpeg-turbo itself.

#include "jpeg_file.h"

#include <QBuffer>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quillow::photos {

namespace {

// Full colour needs no higher quality than the rest: at 92 the 8 x 8 blocks
// that hold both the red border and the scene ring no more red into the
// scene than any block of the scene rings on its own.
constexpr int Quality = 92;

QByteArray qtJpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", Quality);
    return bytes;
}

struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOut(j_common_ptr codec)
{
    auto* error = reinterpret_cast<ErrorJump*>(codec->err);
    (*codec->err->format_message)(codec, error->message);
    std::longjmp(error->jump, 1);
}

// Kept free of objects with destructors: a longjmp out of libjpeg skips them.
bool encodeFull(const QImage& rgb, unsigned char** output, unsigned long* outputSize, char* message)
{
    jpeg_compress_struct compressor{};
    ErrorJump error{};
    compressor.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    if (setjmp(error.jump) != 0) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
        jpeg_destroy_compress(&compressor);
        // The memory destination hands its latest buffer back only when the
        // picture is finished; what *output holds may be one it has freed
        // since. A rare failure leaks the buffer rather than freeing twice.
        *output = nullptr;
        return false;
    }
    jpeg_create_compress(&compressor);
    jpeg_mem_dest(&compressor, output, outputSize);
    compressor.image_width = static_cast<JDIMENSION>(rgb.width());
    compressor.image_height = static_cast<JDIMENSION>(rgb.height());
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, Quality, TRUE);
    for (int component = 0; component < compressor.num_components; ++component) {
        compressor.comp_info[component].h_samp_factor = 1;
        compressor.comp_info[component].v_samp_factor = 1;
    }
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(compressor.next_scanline)));
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    return true;
}

}  // namespace

QByteArray jpegFile(const QImage& picture, ColourDetail detail)
{
    if (detail == ColourDetail::Halved) return qtJpeg(picture);
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool written = encodeFull(rgb, &output, &size, message);
    QByteArray bytes =
        written ? QByteArray(reinterpret_cast<const char*>(output), static_cast<qsizetype>(size)) : QByteArray();
    std::free(output);
    if (!written) throw std::runtime_error(std::string("libjpeg cannot write the picture: ") + message);
    return bytes;
}

}  // namespace quillow::photos

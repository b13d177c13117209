// SPDX-License-Identifier: MIT
#include "file_formats.h"

#include <QBuffer>
#include <QImageReader>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace quillow::photos::check {

namespace {

// Returns false when fewer than at plus the prefix's length bytes exist, so callers may test any
// offset without checking the size first.
bool startsWith(const QByteArray& bytes, std::string_view prefix, qsizetype at = 0)
{
    return bytes.size() >= at + static_cast<qsizetype>(prefix.size())
        && std::memcmp(bytes.constData() + at, prefix.data(), prefix.size()) == 0;
}

// Read through unsigned char, so a byte of 0xFF gives 255 rather than a negative value.
unsigned byteAt(const QByteArray& bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// At most the first 8 bytes, as two-digit upper-case hex separated by spaces; the 4-byte buffer
// fits a space, two digits and the terminator.
std::string firstBytes(const QByteArray& bytes)
{
    std::string text;
    for (qsizetype i = 0; i < std::min<qsizetype>(bytes.size(), 8); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%s%02X", i ? " " : "", byteAt(bytes, i));
        text += hex;
    }
    return text;
}

// libjpeg's warnings reach us only as Qt log messages from the thread that
// decodes. Each decoding thread points this at its own list for the length
// of one read; every other message goes on to the handler before ours.
thread_local std::vector<std::string>* jpegWarnings = nullptr;
// Null when no handler was installed before ours; the stderr fallback below covers that case as
// well.
std::atomic<QtMessageHandler> previousHandler{nullptr};

void collectJpegWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only messages in Qt's image I/O categories, on a thread inside a capture, are kept, and
    // those are not passed on.
    if (jpegWarnings != nullptr && context.category != nullptr
        && std::string_view(context.category).starts_with("qt.gui.imageio")) {
        jpegWarnings->push_back(message.toStdString());
        return;
    }
    // Another thread may log between our handler going in and the old one
    // being stored; such a message goes to stderr as Qt would write it.
    if (const QtMessageHandler previous = previousHandler.load()) {
        previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

class JpegWarningCapture {
public:
    explicit JpegWarningCapture(std::vector<std::string>& warnings)
    {
        static std::once_flag installed;
        // The handler is installed once per process, however many threads decode, and then stays
        // installed.
        std::call_once(installed, [] { previousHandler = qInstallMessageHandler(collectJpegWarnings); });
        // The pointer is per thread, so concurrent decodes each collect into their own list.
        jpegWarnings = &warnings;
    }
    // Clearing it ends the capture, so later image messages on this thread go on to the previous
    // handler.
    ~JpegWarningCapture() { jpegWarnings = nullptr; }
    JpegWarningCapture(const JpegWarningCapture&) = delete;
    JpegWarningCapture& operator=(const JpegWarningCapture&) = delete;
};

}  // namespace

std::string sniffFormat(const QByteArray& bytes)
{
    const auto size = bytes.size();
    if (startsWith(bytes, "\xFF\xD8\xFF")) return "JPEG";
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) return "PNG";
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return "GIF";
    if (startsWith(bytes, "BM")) return "BMP";
    if (startsWith(bytes, "II*") || startsWith(bytes, std::string_view("MM\0*", 4))) return "TIFF";
    if (startsWith(bytes, std::string_view("\0\0\1\0", 4))) return "ICO";
    // RIFF needs 12 bytes before its subtype at offset 8 is read; a shorter RIFF file falls
    // through to the later tests.
    if (startsWith(bytes, "RIFF") && size >= 12) {
        if (startsWith(bytes, "WEBP", 8)) return "WebP";
        if (startsWith(bytes, "WAVE", 8)) return "WAV";
        return "RIFF";
    }
    if (startsWith(bytes, "RF64")) return "RF64";
    // Here the signature sits at offset 4, after a box size, and the brand that tells the kinds
    // apart at offset 8.
    if (startsWith(bytes, "ftyp", 4)) {
        if (startsWith(bytes, "avif", 8)) return "AVIF";
        if (startsWith(bytes, "heic", 8) || startsWith(bytes, "mif1", 8)) return "HEIF";
        return "MP4";
    }
    if (startsWith(bytes, "ID3")) return "MP3";
    // An MPEG audio frame without an ID3 tag: eleven set sync bits, then version and layer fields
    // that are not the reserved values.
    if (size >= 2 && byteAt(bytes, 0) == 0xFF && (byteAt(bytes, 1) & 0xE0) == 0xE0 && ((byteAt(bytes, 1) >> 1) & 3) != 0
        && ((byteAt(bytes, 1) >> 3) & 3) != 1) {
        return "MP3";
    }
    if (startsWith(bytes, "OggS")) return "Ogg";
    if (startsWith(bytes, "fLaC")) return "FLAC";
    if (startsWith(bytes, "FORM") && (startsWith(bytes, "AIFF", 8) || startsWith(bytes, "AIFC", 8))) return "AIFF";
    if (startsWith(bytes, "%PDF")) return "PDF";
    if (startsWith(bytes, std::string_view("PK\3\4", 4))) return "ZIP";
    if (startsWith(bytes, "<svg") || startsWith(bytes, "<?xml")) return "XML";
    if (startsWith(bytes, "<!DOCTYPE") || startsWith(bytes, "<html")) return "HTML";
    // Looks at up to 512 bytes; every byte of 0x20 or above counts, so UTF-8 text passes, while
    // any other control byte leaves the format unnamed and an empty string is returned.
    const bool text = size > 0 && std::all_of(bytes.begin(), bytes.begin() + std::min<qsizetype>(size, 512), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 || c == '\n' || c == '\r' || c == '\t';
    });
    return text ? "text" : std::string();
}

JpegStructure walkJpeg(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    // Reports where the walk stopped along with the file's size.
    const auto cutShort = [&](qsizetype at) {
        return JpegStructure{false, at,
                             "is cut short: it ends after " + std::to_string(size)
                                 + " bytes without the end-of-image marker (FF D9)"};
    };
    if (!startsWith(bytes, "\xFF\xD8")) return {false, 0, "does not begin with the JPEG start-of-image marker (FF D8)"};
    // After the two-byte start marker the next byte must be FF, the start of the next marker.
    qsizetype at = 2;
    for (;;) {
        if (at >= size) return cutShort(at);
        if (byteAt(bytes, at) != 0xFF) {
            return {false, at, "has stray bytes between its segments at byte " + std::to_string(at)};
        }
        while (at < size && byteAt(bytes, at) == 0xFF) ++at;  // fill bytes
        if (at >= size) return cutShort(at);
        const unsigned marker = byteAt(bytes, at++);
        if (marker == 0xD9) return {true, at, {}};
        // 0x01 and the restart markers D0 to D7 stand alone, with no length after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
        if (at + 2 > size) return cutShort(at);
        // The big-endian length counts its own two bytes, so a length of 16 read at byte 4 puts
        // the next marker at byte 20.
        const qsizetype length = static_cast<qsizetype>(byteAt(bytes, at) << 8 | byteAt(bytes, at + 1));
        if (length < 2) return {false, at, "has a segment of impossible length at byte " + std::to_string(at)};
        if (at + length > size) return cutShort(at);
        at += length;
        // Only a start of scan (DA) is followed by entropy-coded data; any other segment leads
        // straight to the next marker.
        if (marker != 0xDA) continue;
        // Entropy-coded data after a start of scan: it runs to the next
        // marker that is neither a stuffed zero nor a restart marker.
        for (;;) {
            // Two bytes are needed to tell a marker from data, so a scan that reaches the last
            // byte is cut short.
            if (at + 1 >= size) return cutShort(at);
            if (byteAt(bytes, at) == 0xFF) {
                const unsigned next = byteAt(bytes, at + 1);
                // On a real marker the loop stops with at on its FF, which the outer loop then
                // reads.
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7) && next != 0xFF) break;
                // FF 00 and FF Dn skip two bytes; FF FF skips one, so the second FF is looked at
                // again as a possible marker start.
                at += next == 0xFF ? 1 : 2;
            } else {
                ++at;
            }
        }
    }
}

DecodedPicture decodeJpeg(const QByteArray& bytes)
{
    // Checks run from cheapest to dearest: empty, wrong format by signature, broken structure, and
    // only then a full decode.
    if (bytes.isEmpty()) return {{}, "is empty (0 bytes)"};
    const std::string format = sniffFormat(bytes);
    if (format != "JPEG") {
        if (format.empty()) return {{}, "is not a JPEG: it begins with the bytes " + firstBytes(bytes)};
        return {{}, "is in " + format + " format, not JPEG"};
    }
    const JpegStructure structure = walkJpeg(bytes);
    if (!structure.complete) return {{}, structure.fault};

    std::vector<std::string> warnings;
    QImage image;
    QString error;
    {
        // The capture's scope covers just the read, so only this decode's warnings are collected.
        const JpegWarningCapture capture(warnings);
        QByteArray data = bytes;  // QBuffer wants a non-const array; this shares it
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        // The format is named, not guessed from the data.
        QImageReader reader(&buffer, "jpeg");
        image = reader.read();
        if (image.isNull()) error = reader.errorString();
    }
    if (image.isNull()) return {{}, "does not decode as a JPEG picture: " + error.toStdString()};
    // A decode that succeeds but raised any libjpeg warning still counts as damaged; only the
    // first warning is reported.
    if (!warnings.empty()) return {{}, "is damaged: libjpeg warns \"" + warnings.front() + "\""};
    // Converted to RGB32 whatever format the reader returned.
    return {image.convertToFormat(QImage::Format_RGB32), {}};
}

}  // namespace quillow::photos::check

/*
 * Writes mono float samples to disk, either as 16-bit PCM WAV or as an Ogg Vorbis stream. Both
 * writers open the target through a small owner that closes it on every return, and both report
 * failure as false, with a message if the caller passed a string for it. The WAV header comes
 * first, its sizes worked out from the sample count. The Ogg writer sends three header packets,
 * then feeds the encoder in pieces, draining blocks into packets and packets into pages, until an
 * empty write ends the stream.
 */
#include "encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace synth {

namespace {

struct File {
  std::FILE* f;
  explicit File(const std::string& p) : f(std::fopen(p.c_str(), "wb")) {}
  ~File() {
    if (f) std::fclose(f);
  }
};

// Lowest byte first, whatever the machine's own order: 22050 (0x5622) in 4 bytes is 22 56 00 00.
void le(std::FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate, std::string* error) {
  File out(path);
  if (!out.f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, out.f);
  // The size field leaves out itself and the tag before it: 4 bytes of "WAVE", 24 of format chunk
  // and 8 of data header make the 36. For 1000 samples data is 2000 and this is 2036.
  le(out.f, 36 + data, 4);
  std::fwrite("WAVEfmt ", 1, 8, out.f);
  le(out.f, 16, 4);
  le(out.f, 1, 2);  // PCM
  le(out.f, 1, 2);  // mono
  le(out.f, static_cast<uint32_t>(rate), 4);
  le(out.f, static_cast<uint32_t>(rate * 2), 4);
  le(out.f, 2, 2);
  le(out.f, 16, 2);
  std::fwrite("data", 1, 4, out.f);
  le(out.f, data, 4);
  for (float s : samples) {
    // Clamping comes before scaling, so loud input flattens instead of wrapping round in 16 bits;
    // 1.0 gives 32767 and -1.0 gives -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    le(out.f, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffff, 2);
  }
  if (std::ferror(out.f)) {
    if (error) *error = "write error on " + path;
    return false;
  }
  return true;
}

bool writeOgg(const std::string& path, const std::vector<float>& samples, int rate, double quality, bool loop,
              const std::string& title, std::string* error) {
  File out(path);
  if (!out.f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, static_cast<float>(quality)) != 0) {
    vorbis_info_clear(&vi);
    if (error) *error = "the Vorbis encoder refused rate " + std::to_string(rate);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  vorbis_comment_add_tag(&vc, "ENCODER", "Little Cell synth");
  if (loop) {
    vorbis_comment_add_tag(&vc, "LOOPSTART", "0");
    vorbis_comment_add_tag(&vc, "LOOPLENGTH", std::to_string(samples.size()).c_str());
  }
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial number, so the same score always gives the same bytes.
  uint32_t serial = 2166136261u;
  for (char c : title) serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
  ogg_stream_init(&os, static_cast<int>(serial & 0x7fffffff));
  ogg_page og;
  ogg_packet op, oc, ocode;
  vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ocode);
  ogg_stream_packetin(&os, &op);
  ogg_stream_packetin(&os, &oc);
  ogg_stream_packetin(&os, &ocode);
  // Flushing forces the headers out on pages of their own, as Vorbis requires the audio to start
  // on a fresh page.
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), out.f);
    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), out.f);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    const size_t n = std::min<size_t>(1024, samples.size() - pos);
    if (n == 0) {
      // A write of 0 tells the encoder the input is over, so it gives up its last blocks and marks
      // the end.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::copy(samples.begin() + static_cast<long>(pos), samples.begin() + static_cast<long>(pos + n), buf[0]);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), out.f);
          std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), out.f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    // Ends the loop after the empty write even if no page with the end mark came out; the flush
    // below writes what is left.
    if (n == 0) eos = true;
  }
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), out.f);
    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), out.f);
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (std::ferror(out.f)) {
    if (error) *error = "write error on " + path;
    return false;
  }
  return true;
}

}  // namespace synth

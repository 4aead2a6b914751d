#include "fluid_render.h"

#include <fluidsynth.h>

#include <algorithm>

namespace audio {

namespace {

// One synthesiser for one MIDI channel's events, mixed into `out`.
bool renderChannel(const std::string& soundfont, int rate, const std::vector<Scheduled>& events, Clip& out,
                   std::string* error) {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);  // one thread: the same order every time
  fluid_settings_setint(settings, "synth.polyphony", 1024);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  // FluidSynth's own reverb modulates its delays, so no two passes of a loop would sound alike:
  // the room is added afterwards (audio::addRoom).
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setnum(settings, "synth.gain", 0.4);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth || fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    if (error) *error = "FluidSynth cannot load the SoundFont " + soundfont;
    return false;
  }
  const long frames = out.frames();
  std::vector<float> left(4096), right(4096);
  long done = 0;
  size_t next = 0;
  while (done < frames) {
    for (; next < events.size() && events[next].frame <= done; ++next) {
      const Scheduled& e = events[next];
      const int ch = e.status & 0x0f;
      switch (e.status & 0xf0) {
        case 0x80: fluid_synth_noteoff(synth, ch, e.data1); break;
        case 0x90:
          if (e.data2) fluid_synth_noteon(synth, ch, e.data1, e.data2);
          else fluid_synth_noteoff(synth, ch, e.data1);
          break;
        case 0xa0: fluid_synth_key_pressure(synth, ch, e.data1, e.data2); break;
        case 0xb0: fluid_synth_cc(synth, ch, e.data1, e.data2); break;
        case 0xc0: fluid_synth_program_change(synth, ch, e.data1); break;
        case 0xd0: fluid_synth_channel_pressure(synth, ch, e.data1); break;
        case 0xe0: fluid_synth_pitch_bend(synth, ch, e.data1 | (e.data2 << 7)); break;
        default: break;
      }
    }
    long n = std::min<long>(4096, frames - done);
    if (next < events.size()) n = std::min(n, events[next].frame - done);
    fluid_synth_write_float(synth, static_cast<int>(n), left.data(), 0, 1, right.data(), 0, 1);
    for (long i = 0; i < n; ++i) {
      out.samples[static_cast<size_t>((done + i) * 2)] += left[static_cast<size_t>(i)];
      out.samples[static_cast<size_t>((done + i) * 2 + 1)] += right[static_cast<size_t>(i)];
    }
    done += n;
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return true;
}

}  // namespace

bool renderEvents(const std::string& soundfont, int rate, std::vector<Scheduled> events, long frames, Clip& out,
                  std::string* error) {
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  std::stable_sort(events.begin(), events.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  out = Clip{};
  out.rate = rate;
  out.channels = 2;
  out.samples.assign(static_cast<size_t>(frames) * 2, 0.0f);
  // A synthesiser per channel: with all channels in one, passes of a loop came out a little
  // different wherever their voices interleaved; a channel on its own repeats to the bit.
  for (int ch = 0; ch < 16; ++ch) {
    std::vector<Scheduled> mine;
    for (const Scheduled& e : events)
      if ((e.status & 0x0f) == ch) mine.push_back(e);
    if (!mine.empty() && !renderChannel(soundfont, rate, mine, out, error)) return false;
  }
  return true;
}

}  // namespace audio

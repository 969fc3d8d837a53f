#pragma once

#include <string>

namespace engine::desktop {

// ALSA writes its errors straight to stderr: on a machine without a sound card, eight lines of
// them ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default") when SDL opens the
// default device. While one of these lives, ALSA's own error hook hands them to it instead, so
// that a device that does not open is told in one notice with ALSA's last word. Afterwards ALSA
// has its own handler back, which keeps the device scans SDL repeats quiet. When the ALSA
// library is not installed there is nothing to catch.
class AlsaMessages {
public:
    AlsaMessages();
    ~AlsaMessages();
    AlsaMessages(const AlsaMessages&) = delete;
    AlsaMessages& operator=(const AlsaMessages&) = delete;

    // The last message ALSA gave so far, "" when none.
    std::string Last() const;
};

} // namespace engine::desktop

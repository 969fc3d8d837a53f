#pragma once

namespace squelbo {

// The grade of a flick, which picks its boost sound. The ball raises the first three; the
// flight's start plays the last.
enum class FlickAudio { Weak = 0, Medium = 1, Strong = 2, Final = 3 };

} // namespace squelbo

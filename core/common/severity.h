#pragma once

namespace core {

// How grave a message to the user is: which kind of box shows it.
enum class Severity { info, warning, error };

// What a status text means. The window gives each meaning its colour (widgets' palette); core says only
// the meaning.
enum class Tone {
    good,       // all is well (green)
    caution,    // worth a look: unsaved changes, a holiday, an update advised (amber)
    alert,      // something stops or is missing (red)
    emergency,  // the emergency start (near black)
    quiet,      // plain information (grey)
};

}  // namespace core

#pragma once
// A family's header, for its own folder alone.

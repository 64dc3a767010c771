#pragma once
// A second family's header, for its own folder alone.

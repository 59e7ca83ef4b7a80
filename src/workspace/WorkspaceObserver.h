#pragma once

#include "workspace/WorkspaceChange.h"

namespace vorsetta {

// A view of the workspace: told of every change once per batch (a phase's list filled, a
// command's rows removed), never per row.
class WorkspaceObserver {
public:
    virtual ~WorkspaceObserver() = default;
    virtual void workspaceChanged(const WorkspaceChange& change) = 0;
};

} // namespace vorsetta

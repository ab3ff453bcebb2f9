// The settings and preview windows are built here.

namespace longshot {}

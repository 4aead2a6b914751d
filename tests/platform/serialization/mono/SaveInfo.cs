// The game's save record as the .NET peer declares it: a plain serializable class whose fields,
// in this order, are the members of the stored record.
using System;

[Serializable]
public class SaveInfo
{
    public bool save_soundOnChk;
    public bool save_firstChk;
    public int save_languageNum;
    public DateTime save_lastPlayTime;
    public int save_freeLifeTimer;
    public bool save_MinigameChk;
    public int save_Gen;
    public int save_Day;
    public int save_Life;
    public int save_Hungry;
    public int save_Stress;
    public int save_Dirty;
    public int save_Power;
    public int save_Charm;
    public int save_Int;
    public int save_Gamsu;
}
